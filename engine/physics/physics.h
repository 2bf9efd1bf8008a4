#pragma once

#include <memory>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

namespace Engine
{

class World;
class Collider;
class Rigidbody;

// The physics of one engine World, made on first use. Each fixed step, after FixedUpdate, moved
// objects are synced, the bodies advance, bodies write their poses back to their transforms, and
// trigger enter/exit reach the components of both objects. Objects moved in between are synced
// at the start of every frame, or at once with SyncTransforms.
class Physics
{
public:
    static Physics& Of(World& world);

    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Queries over the colliders of scene objects (colliders without a component are skipped by
    // OverlapSphere; hits on them carry a null collider).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = PhysicsInfinity,
                 int layerMask = PhysicsLayers::DefaultRaycastLayers);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = PhysicsInfinity,
                 int layerMask = PhysicsLayers::DefaultRaycastLayers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance = PhysicsInfinity,
                                          int layerMask = PhysicsLayers::DefaultRaycastLayers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                         int layerMask = PhysicsLayers::AllLayers);
    bool CheckSphere(Vector3 center, float radius, int layerMask = PhysicsLayers::DefaultRaycastLayers);

    Vector3 gravity() const { return _world.Gravity(); }
    void SetGravity(Vector3 value) { _world.SetGravity(value); }

    // Pushes the poses and layers of objects moved since the last sync.
    void SyncTransforms();
    // One physics step of `dt` (the frame loop does this; tests may call it directly).
    void Simulate(float dt);

    PhysicsWorld& world() { return _world; }

private:
    friend class Collider;
    friend class Rigidbody;

    Physics() = default;
    // Colliders keep their physics alive; the World's systems keep it while the World lives.
    static std::shared_ptr<Physics> Acquire(World& world);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Whether the collider carries a body or rides on one: only those are written back.
    void SetRole(Collider& collider, bool carries, bool rides, bool bodyHere = false);
    void WriteBack();
    void DeliverTriggers();

    PhysicsWorld _world;
    std::vector<Collider*> _colliders;
    std::vector<Collider*> _carriers;
    std::vector<Collider*> _riders;
    std::vector<TriggerEvent> _triggerBuffer;
};

}  // namespace Engine
