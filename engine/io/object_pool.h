#pragma once

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

class Scene;
class World;

// Implemented by components of pooled objects that want to know when the pool hands their object
// out (after it is active again) and takes it back (before it is deactivated).
class IPoolable
{
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
};

// Short-lived scene objects made from templates and reused instead of destroyed. A despawned object
// waits inactive under its last parent; an object the pool did not make is destroyed by Despawn.
// Pools are kept per World, template object and scene: pass the same Template object to share one.
class ObjectPool
{
public:
    // Under `parent` at a world pose.
    static GameObject* Spawn(const Template& objectTemplate, Transform& parent, Vector3 position,
                             Quaternion rotation);
    // Under `parent` at the template's own local pose.
    static GameObject* Spawn(const Template& objectTemplate, Transform& parent);
    // At the root of `scene`, at a world pose.
    static GameObject* Spawn(const Template& objectTemplate, Scene& scene, Vector3 position,
                             Quaternion rotation);

    // The component T of a spawned copy (null when the template has none).
    template <typename T, typename... Where>
    static T* Spawn(const Template& objectTemplate, Where&&... where)
    {
        GameObject* object = Spawn(objectTemplate, std::forward<Where>(where)...);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // Returns the object to its pool; null, or an object already back, is ignored.
    static void Despawn(GameObject* object);
    static void Despawn(Component* component)
    {
        Despawn(component != nullptr ? &component->gameObject() : nullptr);
    }

    // Copies of the template waiting in the pool of `scene`.
    static int IdleCount(const Template& objectTemplate, const Scene& scene);
    // Whether the pool made the object and it is out.
    static bool IsSpawned(const GameObject* object);
    // Pooled objects the pools of `world` keep a record of, idle or out.
    static int TrackedCount(World& world);
    // Destroys the idle copies of `world`'s pools (pool by pool in the order each first took a copy
    // back, each in the order its copies came back) and forgets every pooled object.
    static void Clear(World& world);
};

}  // namespace Engine
