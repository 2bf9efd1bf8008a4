#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace Engine
{

Collider* Rigidbody::BoundCollider() const
{
    Collider* c = GetComponent<Collider>();
    if (!c || !c->_physics || !c->_physics->world().IsValid(c->_handle) ||
        !c->_physics->world().IsEnabled(c->_handle))
        return nullptr;
    return c;
}

void Rigidbody::Apply()
{
    if (Collider* c = BoundCollider())
        c->ApplyBody();
}

void Rigidbody::SetMass(float value)
{
    _mass = value;
    if (Collider* c = BoundCollider(); c && !_isKinematic)
        c->_physics->world().SetMass(c->_handle, value);
}

void Rigidbody::SetIsKinematic(bool value)
{
    if (_isKinematic == value)
        return;
    _isKinematic = value;
    Apply();
}

void Rigidbody::SetUseGravity(bool value)
{
    _useGravity = value;
    if (Collider* c = BoundCollider())
        c->_physics->world().SetUseGravity(c->_handle, value);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value)
{
    _constraints = value;
    if (Collider* c = BoundCollider())
        c->_physics->world().SetConstraints(c->_handle, value);
}

Vector3 Rigidbody::velocity() const
{
    Collider* c = BoundCollider();
    return c ? c->_physics->world().GetVelocity(c->_handle) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 value)
{
    if (Collider* c = BoundCollider())
        c->_physics->world().SetVelocity(c->_handle, value);
}

Vector3 Rigidbody::angularVelocity() const
{
    Collider* c = BoundCollider();
    return c ? c->_physics->world().GetAngularVelocity(c->_handle) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 value)
{
    if (Collider* c = BoundCollider())
        c->_physics->world().SetAngularVelocity(c->_handle, value);
}

Vector3 Rigidbody::position() const
{
    Collider* c = BoundCollider();
    return c ? c->_physics->world().GetPose(c->_handle).position : transform().position();
}

Quaternion Rigidbody::rotation() const
{
    Collider* c = BoundCollider();
    return c ? c->_physics->world().GetPose(c->_handle).rotation : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (Collider* c = BoundCollider())
        c->_physics->world().AddForce(c->_handle, force, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode)
{
    if (Collider* c = BoundCollider())
    {
        c->Sync();
        c->_physics->world().AddExplosionForce(c->_handle, explosionForce, explosionPosition, explosionRadius,
                                               upwardsModifier, mode);
    }
}

void Rigidbody::MovePosition(Vector3 position)
{
    if (Collider* c = BoundCollider())
        c->_physics->world().MovePosition(c->_handle, position);
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    if (Collider* c = BoundCollider())
        c->_physics->world().MoveRotation(c->_handle, rotation);
}

void Rigidbody::OnEnable()
{
    Apply();
}

void Rigidbody::OnDisable()
{
    // The collider turns static again unless it is going away with this body's object.
    if (Collider* c = BoundCollider(); c && c->gameObject().activeInHierarchy())
        c->_physics->world().SetBodyType(c->_handle, BodyType::Static);
}

}  // namespace Engine
