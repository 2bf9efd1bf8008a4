#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace Engine
{

class Collider;
class Scene;
class Transform;

// A scene object: name, layer, tag, active flag, a Transform and its components. Owned by its
// scene; create with Scene::CreateGameObject or a Template, remove with Destroy.
class GameObject final : public Object
{
    // Being private, it can be named only by this class and its friends, so the constructor can be
    // public for std::make_unique yet closed to others. The explicit constructor stops a bare {}
    // from standing in for a Key.
    struct Key
    {
        explicit Key() = default;
    };

public:
    GameObject(Key, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    // Constructs T(args...), attaches it and, on an active object, calls Awake and OnEnable.
    // A destroyed component stays visible to queries until the end of the frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Worked out here because T is lost once Attach takes a Component, and set first because
        // Attach may run hooks. A T that overrides only Update gets 2.
        static_cast<Component*>(raw)->_phases = Component::PhasesOf<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const
    {
        // Matches by dynamic_cast, so T may be a base class or an interface. The first match in
        // order of attachment wins, whether enabled or not; the Transform is always at the front.
        for (const auto& c : _components)
            if (auto* match = dynamic_cast<T*>(c.get()))
                return match;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const
    {
        // Overwrites out even on a miss, leaving it null.
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }
    // This object first, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        // An inactive object ends the search of its whole subtree, which loses nothing, as its
        // descendants are inactive too.
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const GameObject* child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        AppendInChildren(result, includeInactive);
        return result;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        // An inactive object is skipped but the climb goes on, because an ancestor can be active
        // while this object is not.
        for (const GameObject* at = this; at != nullptr; at = at->_parent)
            if (includeInactive || at->_activeInHierarchy)
                if (T* found = at->GetComponent<T>())
                    return found;
        return nullptr;
    }

    std::vector<Component*> GetAllComponents() const;
    GameObject* parent() const { return _parent; }
    // This is the live list; copy it before a loop that may change the hierarchy, as RefreshActive
    // does.
    const std::vector<GameObject*>& children() const { return _children; }

    // Physics entry points: call the trigger hook on every component, logging throws.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class World;
    friend class SceneManager;
    friend struct detail::Lifecycle;

    void RequestDestroy(float delaySeconds) override;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void CollectSubtree(std::vector<GameObject*>& out);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
            if (auto* match = dynamic_cast<T*>(c.get()))
                out.push_back(match);
    }
    template <class T>
    void AppendInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        AppendComponents(out);
        for (const GameObject* child : _children)
            child->AppendInChildren(out, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    // The object's own switch. The flag below it is true only when this one and those of all
    // ancestors are set; both start true, as a new object has no parent.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Points into _components, which owns the Transform.
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    // Held by pointer so that components keep their address when the vector grows; callers hold
    // the raw pointers AddComponent returned.
    std::vector<std::unique_ptr<Component>> _components;
};

// These forwards sit here because component.h only declares GameObject, and their bodies need the
// full class.
template <class T>
T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const
{
    return _gameObject->TryGetComponent(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const
{
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine

#include "engine/core/transform.h"
