#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

class Collider;  // defined by engine/physics
class GameObject;
class Transform;
class Scene;
class World;
class Time;
class Template;

namespace detail
{
struct Lifecycle;
}

// Behaviour attached to a GameObject. The engine calls the virtuals below; a throw from any of
// them is logged and the frame goes on. Do not touch gameObject() in the constructor: it is set
// when the component is added.
//
// Order: Awake (once, when first active) -> OnEnable -> Start (once, before the first update
// after enabling) -> FixedUpdate / Update / LateUpdate each step and frame -> OnDisable ->
// OnDestroy (at the end of the frame the destroy was asked in).
class Component : public Object
{
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    Scene& scene() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Queries on the owning object; see GameObject.
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine up to its first suspension now; it then resumes from the frame loop and
    // ends when this component is destroyed or its object deactivated. Refused (empty handle)
    // while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Builds a template into the scene of `parent`, or the active scene without one.
    GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr) const;
    GameObject* Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Fed by physics, to every component of an active object (enabled or not).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // After the object or one above it got another parent; an object hears it before its children.
    virtual void OnTransformParentChanged() {}

protected:
    Component() = default;

public:
    // Which of the frame callbacks a component type overrides, worked out where it is added, so
    // the frame loop visits each component only in the phases it takes part in. A callback that
    // cannot be looked at from here (declared non-public) counts as overridden.
    enum Phase : unsigned char
    {
        FixedPhase = 1,
        UpdatePhase = 2,
        LatePhase = 4,
        AllPhases = 7,
    };
    template <class T>
    static constexpr unsigned char PhasesOf()
    {
        unsigned char phases = 0;
        if constexpr (requires { &T::FixedUpdate; })
            phases |= std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0 : FixedPhase;
        else
            phases |= FixedPhase;
        if constexpr (requires { &T::Update; })
            phases |= std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : UpdatePhase;
        else
            phases |= UpdatePhase;
        if constexpr (requires { &T::LateUpdate; })
            phases |= std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0 : LatePhase;
        else
            phases |= LatePhase;
        return phases;
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    friend class RoutineScheduler;
    friend struct detail::Lifecycle;

    void RequestDestroy(float delaySeconds) override;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _awakePending = false;  // added while a template or scene is being built
    bool _enableDelivered = false;
    bool _started = false;
    unsigned char _phases = AllPhases;
};

}  // namespace Engine

#include "engine/core/game_object.h"
