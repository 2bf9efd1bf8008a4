#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/object_pool.h"
#include "engine/physics/layer_mask.h"

namespace Engine
{
class Rigidbody;
}

namespace Ostrik
{

class Character;

// A pooled bullet: flies straight at its speed, one ray per physics step as long as that step's
// travel, until its callback says it is finished or it is farther from its shooter than its range.
class Projectile : public Engine::Component, public Engine::IPoolable
{
public:
    // The hit object (null: out of range), the shooter (null once it is gone) and the point; true
    // when the bullet is finished.
    using Callback = std::function<bool(Engine::GameObject* obj, Character* owner, Engine::Vector3 point)>;

    Projectile& Init(Character& owner, Engine::Vector3 direction, float speed, float maxDistance,
                     Callback onCollide, Engine::LayerMask mask);

    void Awake() override;
    void FixedUpdate() override;
    void OnDespawn() override;

    bool InFlight() const noexcept { return static_cast<bool>(_onCollide); }

private:
    void Finish();
    Engine::Vector3 OwnerPosition();

    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::LayerMask _collideMask;
    float _speed = 0.0f;
    float _maxDistanceSqr = 0.0f;
    // Weak: the shooter may be destroyed while its bullet flies; its last position then stands.
    Engine::Ref<Character> _owner;
    Engine::Vector3 _ownerLastPosition;
    Callback _onCollide;
};

}  // namespace Ostrik
