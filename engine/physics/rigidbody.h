#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>
#include "engine/physics/physics_types.h"

namespace Engine
{

class Collider;

// Makes the colliders on its object and below it (those with no nearer Rigidbody) one moving body:
// dynamic (moved by forces and contacts, its pose written back to the transform each physics step)
// or kinematic (moved by MovePosition). The body's pose is that of one of them, the root: the first
// solid collider on this object, else the first solid one below, else the first one; the others
// ride on it. Forces and moves need an enabled collider; without one they do nothing.
class Rigidbody : public Component
{
public:
    float mass() const { return _mass; }
    void SetMass(float value);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Reached in the next physics step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class Physics;
    Collider* BoundCollider() const;  // the root collider while it is enabled, if any
    // Gathers the colliders of the body again and hands them to the physics world.
    void Rebind();
    void Apply() { Rebind(); }
    void ReleaseRoot();
    static bool InWorld(const Collider& c);

    Ref<Collider> _root;
    std::vector<Ref<Collider>> _riders;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
};

}  // namespace Engine
