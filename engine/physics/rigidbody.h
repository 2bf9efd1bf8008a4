#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace Engine
{

class Collider;

// Makes the collider on its own object a moving body: dynamic (moved by forces and contacts, its
// pose written back to the transform each physics step) or kinematic (moved by MovePosition).
// Forces and moves need that collider to be enabled; without one they do nothing.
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
    Collider* BoundCollider() const;  // the enabled collider on this object, if any
    void Apply();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
};

}  // namespace Engine
