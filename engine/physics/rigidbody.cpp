/*
 * Makes the colliders at and below one object a single body of the physics world. Rebind gathers
 * them, chooses a root and hands the others over as members riding on it, and ReleaseRoot undoes
 * this. Mass, gravity, constraints and the kinematic flag are kept in fields, so they last while
 * no collider is bound and the next Rebind pushes them again; velocities, forces and moves are not
 * kept. Those go through BoundCollider on each call and are dropped when it gives null.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <vector>
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace Engine
{

// The order of the tests matters: IsEnabled throws on a stale handle, so IsValid has to pass
// first.
bool Rigidbody::InWorld(const Collider& c)
{
    return c._physics && c._physics->world().IsValid(c._handle) && c._physics->world().IsEnabled(c._handle);
}

Collider* Rigidbody::BoundCollider() const
{
    Collider* c = _root.Get();
    return c != nullptr && InWorld(*c) ? c : nullptr;
}

void Rigidbody::ReleaseRoot()
{
    for (const auto& ref : _riders)
        if (Collider* rider = ref.Get(); rider != nullptr && rider->_physics)
            rider->_physics->SetRole(*rider, false, false);
    _riders.clear();
    Collider* old = _root.Get();
    // Cleared before the early return below, so the body ends up unbound even when its old root
    // has already left the world.
    _root = nullptr;
    if (old != nullptr && old->_physics)
        old->_physics->SetRole(*old, false, false);
    // SetBodyMembers and GetBodyType throw on a stale handle, so a root that is gone ends the work
    // here.
    if (old == nullptr || !old->_physics || !old->_physics->world().IsValid(old->_handle))
        return;
    PhysicsWorld& w = old->_physics->world();
    w.SetBodyMembers(old->_handle, {});
    if (w.GetBodyType(old->_handle) != BodyType::Static)
        w.SetBodyType(old->_handle, BodyType::Static);
}

void Rigidbody::Rebind()
{
    std::vector<Collider*> parts;
    if (enabled() && gameObject().activeInHierarchy() && !gameObject().IsDestroying())
    {
        // A collider below a nearer Rigidbody drops out because its attachedRigidbody is that
        // other one.
        for (Collider* c : GetComponentsInChildren<Collider>())
            if (c->attachedRigidbody() == this && InWorld(*c) && !c->IsDestroying())
                parts.push_back(c);
    }
    // A disabled body also gets here, with nothing gathered, so rebinding it dissolves whatever it
    // held.
    if (parts.empty())
    {
        ReleaseRoot();
        return;
    }
    const auto solid = [](const Collider* c) { return !c->isTrigger(); };
    // The first search wants a collider that is both solid and on this object. With a trigger here
    // and a solid collider on a child, it fails and the second search picks the child; the trigger
    // then rides along.
    auto root =
        std::find_if(parts.begin(), parts.end(),
                     [&](const Collider* c) { return solid(c) && &c->gameObject() == &gameObject(); });
    if (root == parts.end())
        root = std::find_if(parts.begin(), parts.end(), solid);
    if (root == parts.end())
        root = parts.begin();
    Collider* chosen = *root;
    // A root that stays the same is not released, so its body is not turned static in between.
    if (_root.Get() != chosen)
        ReleaseRoot();
    // With an unchanged root the old riders are still listed, and some may no longer be among the
    // parts, so all lose their role before the new ones get theirs. After ReleaseRoot the list is
    // already empty.
    for (const auto& ref : _riders)
        if (Collider* rider = ref.Get(); rider != nullptr && rider->_physics)
            rider->_physics->SetRole(*rider, false, false);
    _riders.clear();
    PhysicsWorld& w = chosen->_physics->world();
    w.SetUseGravity(chosen->_handle, _useGravity);
    // Passing the stored mass here is how a value set while the body was kinematic or unbound
    // reaches the world.
    w.SetBodyType(chosen->_handle, _isKinematic ? BodyType::Kinematic : BodyType::Dynamic, _mass);
    w.SetConstraints(chosen->_handle, _constraints);
    std::vector<ColliderHandle> members;
    for (Collider* c : parts)
        if (c != chosen)
        {
            members.push_back(c->_handle);
            c->_physics->SetRole(*c, false, true);
            _riders.emplace_back(c);
        }
    // Called even with no members, since the call replaces the earlier ones and so drops riders
    // that have left.
    w.SetBodyMembers(chosen->_handle, members);
    chosen->_physics->SetRole(*chosen, true, false, &chosen->gameObject() == &gameObject());
    _root = chosen;
}

void Rigidbody::SetMass(float value)
{
    _mass = value;
    if (Collider* c = BoundCollider(); c && !_isKinematic)
        c->_physics->world().SetMass(c->_handle, value);
}

// A change goes through a full Rebind, which sets the body type anew along with the stored mass.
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

// Reads the root's pose in the world, which belongs to a child when the root sits on one; this
// object's own transform answers only while nothing is bound.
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
        // Synced first because the push depends on where the world has the collider: it acts at
        // the collider's closest point.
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
    Rebind();
}

// When the object itself goes inactive, the root and riders stay recorded. BoundCollider gives
// null while the root is disabled or gone, and a later Rebind sorts them out.
void Rigidbody::OnDisable()
{
    // The colliders turn static again unless they are going away with this body's object.
    if (gameObject().activeInHierarchy())
        ReleaseRoot();
}

}  // namespace Engine
