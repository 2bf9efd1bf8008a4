#pragma once

#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

namespace Engine
{

// One physics world: colliders with layers, static or carried by kinematic and dynamic bodies,
// the queries the game asks of them, and trigger contacts found at each step. Deterministic:
// the same calls in the same order give the same poses and the same event order.
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders. Operations on a stale or null handle throw InvalidOperationException, except
    // IsValid and DestroyCollider, which ignore it.
    ColliderHandle CreateCollider(const ColliderShape& shape, const Pose& pose, int layer = 0,
                                  bool isTrigger = false, Collider* owner = nullptr);
    void DestroyCollider(ColliderHandle handle);
    bool IsValid(ColliderHandle handle) const;
    Collider* Owner(ColliderHandle handle) const;

    // A disabled collider is out of every query and contact; it leaves its trigger pairs without
    // an exit, and is found again (with a fresh enter) once re-enabled.
    void SetEnabled(ColliderHandle handle, bool enabled);
    bool IsEnabled(ColliderHandle handle) const;
    void SetShape(ColliderHandle handle, const ColliderShape& shape);
    const ColliderShape& GetShape(ColliderHandle handle) const;
    void SetLayer(ColliderHandle handle, int layer);
    int GetLayer(ColliderHandle handle) const;
    void SetTrigger(ColliderHandle handle, bool isTrigger);
    bool IsTrigger(ColliderHandle handle) const;
    // Places the collider at once (a teleport for a body).
    void SetPose(ColliderHandle handle, const Pose& pose);
    const Pose& GetPose(ColliderHandle handle) const;

    // Compound bodies: `members` ride on the body of `root` from now on, where they stand now
    // (each keeps its own shape, layer and trigger flag for queries and contacts; solid ones add
    // their shapes to the body's). Replaces the root's earlier members, which become colliders of
    // their own again (static). Body calls on a member act on its root's body; placing any part
    // keeps the others where they are in the world.
    void SetBodyMembers(ColliderHandle root, const std::vector<ColliderHandle>& members);
    // The collider whose body carries this one: its root, or itself.
    ColliderHandle BodyOf(ColliderHandle handle) const;

    // Bodies. Static removes the body; mass matters only for dynamic ones.
    void SetBodyType(ColliderHandle handle, BodyType type, float mass = 1.0f);
    BodyType GetBodyType(ColliderHandle handle) const;
    void SetMass(ColliderHandle handle, float mass);
    void SetUseGravity(ColliderHandle handle, bool useGravity);
    void SetConstraints(ColliderHandle handle, RigidbodyConstraints constraints);
    RigidbodyConstraints GetConstraints(ColliderHandle handle) const;
    Vector3 GetVelocity(ColliderHandle handle) const;
    void SetVelocity(ColliderHandle handle, Vector3 velocity);
    Vector3 GetAngularVelocity(ColliderHandle handle) const;
    void SetAngularVelocity(ColliderHandle handle, Vector3 velocity);
    void AddForce(ColliderHandle handle, Vector3 force, ForceMode mode = ForceMode::Force);
    // Falls off linearly from `center` to `radius` (full force everywhere for radius 0), pushes
    // at the collider's closest point, from a centre lowered by `upwardsModifier` to lift bodies.
    void AddExplosionForce(ColliderHandle handle, float force, Vector3 center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // The body reaches the pose in the next step (kinematic bodies sweep there, dynamic ones jump).
    void MovePosition(ColliderHandle handle, Vector3 position);
    void MoveRotation(ColliderHandle handle, Quaternion rotation);

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    // Advances the bodies by `dt`, then finds trigger contacts among the pairs the broad phase
    // keeps; a trigger contact needs a body (kinematic or dynamic) on at least one side. The events
    // of this step replace those of the last.
    void Step(float dt);
    const std::vector<TriggerEvent>& TriggerEvents() const;
    // A trigger pair whose two objects neither moved nor changed shape since the last step keeps
    // the narrow phase's last answer (on by default); off, every pair is tested each step, which
    // gives the same events at a higher cost.
    void SetKeepRestingAnswers(bool keep);
    // Whether the last Step took the collider's body to a MovePosition or MoveRotation target.
    bool MovedByLastStep(ColliderHandle handle) const;

    // First hit along the ray within maxDistance. Colliders that contain the origin are skipped.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = PhysicsInfinity,
                 int layerMask = PhysicsLayers::DefaultRaycastLayers) const;
    // Every collider the sphere touches while swept from origin along direction, nearest first.
    // Colliders overlapping the sphere at the start come first, at distance 0, with a zero point and
    // the normal against the sweep.
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance = PhysicsInfinity,
                                          int layerMask = PhysicsLayers::DefaultRaycastLayers) const;
    // Colliders touching or inside the sphere, in the order they were created; radius 0 finds the
    // colliders that contain the point.
    std::vector<ColliderHandle> OverlapSphere(Vector3 center, float radius,
                                              int layerMask = PhysicsLayers::AllLayers) const;
    bool CheckSphere(Vector3 center, float radius, int layerMask = PhysicsLayers::DefaultRaycastLayers) const;
    // Point of the collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(ColliderHandle handle, Vector3 point) const;

    std::size_t ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
