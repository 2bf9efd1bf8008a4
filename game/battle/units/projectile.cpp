/*
 * Flies a pooled bullet by ray casts and lets a callback decide what ends it. Init sets up the
 * flight and tests the starting point; after that each physics step checks the range, casts a ray
 * over the coming stretch and only then moves. A non-empty _onCollide is the mark of a bullet in
 * flight, and Finish clears it before handing the object back to the pool.
 */
#include "game/battle/units/projectile.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/units/character.h"

namespace Ostrik
{

void Projectile::Awake()
{
    if (_rigidbody == nullptr)
        _rigidbody = GetComponent<Engine::Rigidbody>();
}

Projectile& Projectile::Init(Character& owner, Engine::Vector3 direction, float speed, float maxDistance,
                             Callback onCollide, Engine::LayerMask mask)
{
    _speed = speed;
    _maxDistanceSqr = maxDistance * maxDistance;
    _onCollide = std::move(onCollide);
    _owner = &owner;
    _ownerLastPosition = owner.transform().position();
    _collideMask = mask;
    transform().SetForward(direction);

    const Engine::Vector3 position = transform().position();
    // A point test for a bullet that starts inside a collider. Only the first collider found is
    // reported, and the bullet may already be back in the pool when Init returns; InFlight tells.
    const auto inside = Engine::Physics::Of(world()).OverlapSphere(position, 0.0f, mask);
    if (!inside.empty())
    {
        Engine::GameObject* obj = inside.front() != nullptr ? &inside.front()->gameObject() : nullptr;
        if (_onCollide(obj, _owner.Get(), position))
            Finish();
    }
    return *this;
}

Engine::Vector3 Projectile::OwnerPosition()
{
    if (const Character* owner = _owner.Get())
        _ownerLastPosition = owner->transform().position();
    return _ownerLastPosition;
}

void Projectile::FixedUpdate()
{
    if (!_onCollide)
        return;
    const float step = time().fixedDeltaTime();
    const Engine::Vector3 position = transform().position();
    // Measured from where the shooter is now, not from the muzzle: with a range of 10, a shooter
    // who has walked 3 along the line of fire lets the bullet reach 13.
    if ((OwnerPosition() - position).sqrMagnitude() > _maxDistanceSqr)
    {
        // Back to the pool first, as the callback may spawn (an explosion) from the same pool.
        const auto onCollide = _onCollide;
        // The owner and the callback are taken out first, since Finish empties the callback and
        // OnDespawn resets the owner. The callback's result no longer matters here.
        Character* owner = _owner.Get();
        Finish();
        onCollide(nullptr, owner, position);
        return;
    }
    const Engine::Vector3 forward = transform().forward();
    Engine::RaycastHit hit;
    if (Engine::Physics::Of(world()).Raycast(position, forward, hit, _speed * step, _collideMask))
    {
        Engine::GameObject* obj = hit.collider != nullptr ? &hit.collider->gameObject() : nullptr;
        // On false the bullet flies on through the object, and the next ray starts a full step
        // further.
        if (_onCollide(obj, _owner.Get(), hit.point))
        {
            Finish();
            return;
        }
    }
    const Engine::Vector3 next = position + forward * (_speed * step);
    if (_rigidbody != nullptr)
        _rigidbody->MovePosition(next);
    else
        transform().SetPosition(next);
}

void Projectile::Finish()
{
    _onCollide = nullptr;
    Engine::ObjectPool::Despawn(&gameObject());
}

// Also covers a despawn that doesn't come from Finish, so a pooled bullet keeps neither callback
// nor shooter.
void Projectile::OnDespawn()
{
    _onCollide = nullptr;
    _owner.Reset();
}

}  // namespace Ostrik
