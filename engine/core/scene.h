#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"

namespace Engine
{

class World;

// A loaded scene: owns its objects. Made by the SceneManager from a builder in the SceneCatalog.
class Scene
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    Scene(Key, World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    World& world() const { return _world; }
    bool isLoaded() const { return _loaded; }

    // A new empty object (with its Transform) as a root, or under `parent` (in the parent's scene).
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    std::size_t objectCount() const { return _objects.size(); }

    // First component of type T in hierarchy order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const GameObject* root : _roots)
            if (T* found = root->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (const GameObject* root : _roots)
            root->AppendInChildren(result, includeInactive);
        return result;
    }
    // First active object with this name, in hierarchy order.
    GameObject* Find(std::string_view name) const;

    // While alive, components added in this scene wait with Awake/OnEnable until the outermost
    // scope ends (templates and scene builders use it).
    class BuildScope
    {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend class World;
    friend class Template;
    friend struct detail::Lifecycle;

    bool building() const { return _buildDepth > 0; }
    void QueueDestroy(Object& object, float delaySeconds);
    void ProcessDestroys();
    void DestroyAll();
    void Compact();
    void MoveSubtreeTo(GameObject& root, Scene& target);
    void AddRoot(GameObject& object, int index = -1);
    void RemoveRoot(GameObject& object);
    void FlushPendingAwake();

    struct DelayedDestroy
    {
        double due;
        Object* object;
        std::shared_ptr<detail::ObjectLife> life;
    };

    World& _world;
    std::string _name;
    bool _loaded = false;
    int _buildDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _pendingAwake;
    struct QueuedDestroy
    {
        Object* object;
        std::shared_ptr<detail::ObjectLife> life;
    };
    std::vector<QueuedDestroy> _destroyQueue;
    bool _needsCompact = false;
    std::vector<DelayedDestroy> _delayedDestroys;

    // The frame loop's lists of this scene's components, in object then component order, made
    // again whenever objects or components come or go (`_structure` counts those changes).
    void Touch() { ++_structure; }
    std::uint64_t _structure = 0;
    struct FrameLists
    {
        std::uint64_t structure = ~std::uint64_t{0};
        std::vector<Component*> fixed;
        std::vector<Component*> update;
        std::vector<Component*> late;
        std::vector<Component*> unstarted;
    } _frameLists;
};

}  // namespace Engine
