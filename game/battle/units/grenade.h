#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/object_pool.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/weapon_services.h"
#include "game/core/shared/death_info.h"

namespace Engine
{
class AudioSource;
class IVibration;
class MeshRenderer;
class Physics;
class Renderer;
class Rigidbody;
class Template;
class World;
}  // namespace Engine

namespace Ostrik
{

namespace Data
{
class Grenade;
}

class Character;

// One grenade type, built from its game-data document: the numbers of a throw, the kill-feed icon and
// the template of the grenade in flight, once loaded.
class Grenade : public IDamageSource, public std::enable_shared_from_this<Grenade>
{
public:
    // Made through the battle context's factory, which supplies the services.
    class Factory
    {
    public:
        // The vibration may be null (no device).
        Factory(Engine::World& world, WeaponServices services, Engine::IVibration* vibration = nullptr)
            : _world(world), _services(std::move(services)), _vibration(vibration)
        {
        }
        std::shared_ptr<Grenade> Create(const Data::Grenade& data) const;

    private:
        Engine::World& _world;
        WeaponServices _services;
        Engine::IVibration* _vibration;
    };

    Grenade(const Data::Grenade& data, Engine::World& world, WeaponServices services,
            Engine::IVibration* vibration);
    ~Grenade() override;
    Grenade(const Grenade&) = delete;
    Grenade& operator=(const Grenade&) = delete;

    const Data::Grenade& Data() const noexcept { return *_data; }
    std::string Id;
    float Range = 0.0f;
    std::int32_t Damage = 0;
    float Speed = 0.0f;
    float Radius = 0.0f;

    Engine::SpritePtr GrayscaleIcon() const override { return _grayscaleIcon; }
    Engine::SpritePtr Icon() const noexcept { return _icon; }

    // Whether a throw would launch a grenade now: the template has loaded and the debug switch is off.
    bool CanLaunch() const;
    // Launches a grenade from the owner toward the target; false (and nothing launched) when it cannot.
    bool Throw(Character& owner, Engine::Vector3 targetPosition);
    // Gives back one use of each address it loaded; once.
    void Dispose();

private:
    void Load();

    const Data::Grenade* _data;
    Engine::World* _world;
    std::weak_ptr<void> _worldAlive;
    WeaponServices _services;
    Engine::IVibration* _vibration;
    std::shared_ptr<const Engine::Template> _template;
    Engine::SpritePtr _icon;
    Engine::SpritePtr _grayscaleIcon;
    std::vector<std::string> _loaded;
    Engine::Disposables _loads;
    bool _disposed = false;
};

// Where a walk over the ground along a direction ends, bouncing off walls.
struct WallWalkResult
{
    Engine::Vector3 end;
    Engine::Vector3 direction;  // after the last bounce
    std::vector<Engine::Vector3> hits;
};

// The grenade's walk of `length` from `from` along `direction`: a ray against the walls, and at each
// hit a reflection about the wall's normal. Each new ray starts a hair off the wall it left, and a
// walk bounces at most MaxBounces times, so a throw into a closed box still ends. With `keepHeight`
// the ray after a bounce starts at the hit point's height (the drawn path), else at height 0.
WallWalkResult WallWalk(Engine::Physics& physics, Engine::Vector3 from, Engine::Vector3 direction,
                        float length, Engine::LayerMask wallMask, bool keepHeight);

// The grenade in flight: flies flat over the ground along the aim, bouncing off walls, rising and
// falling along its height curve, and explodes where its path length runs out.
class GrenadeObject : public Engine::Component, public Engine::IPoolable
{
public:
    static constexpr int MaxBounces = 16;

    // Set on the template.
    Engine::Renderer* Renderer = nullptr;
    Engine::Rigidbody* Body = nullptr;
    std::shared_ptr<const Engine::Template> ExplodeVfx;
    Engine::Transform* RangeVfx = nullptr;
    // Height in world units over the share of the path travelled (0 to 1).
    Engine::AnimationCurve Trajectory;
    Engine::MeshRenderer* Mesh = nullptr;
    Engine::AudioSource* Audio = nullptr;

    void Throw(Character& owner, std::shared_ptr<const Grenade> data, Engine::Vector3 targetPosition,
               const IWeaponAudio* audioService, Engine::LayerMask wallMask, Engine::IVibration* vibration);

    bool InFlight() const noexcept { return _data != nullptr; }
    // The damage the explosion will do, fixed at the throw.
    std::int32_t FlightDamage() const noexcept { return _damage; }

    void Awake() override;
    void Update() override;
    void OnDespawn() override;

private:
    Engine::Routine Flight(Engine::Vector3 start, Engine::Vector3 target, float speed, float radius);
    void PlayOnce(const Data::Sound* sound);

    Engine::Vector3 _rotation;
    Engine::LayerMask _wallMask;
    std::shared_ptr<const Grenade> _data;
    const IWeaponAudio* _audioService = nullptr;
    Engine::IVibration* _vibration = nullptr;
    // Weak: the thrower may be gone before its grenade explodes.
    Engine::Ref<Character> _owner;
    std::int32_t _damage = 0;
};

class ExplosionHelper
{
public:
    static constexpr float PushForce = 7000.0f;
    static constexpr float PushUpwards = 5.0f;

    // Damages every other unit in a column of radius range / 2 above the point, once each, and pushes
    // the rigid bodies within range away. The effect, when given, is shown at the point, and the device
    // vibrates when the point lies inside the main camera's view.
    static void Explode(float range, float damage, Engine::Vector3 point, Character* character,
                        const Engine::Template* explodeVfx, std::shared_ptr<const IDamageSource> source,
                        Engine::World& world, Engine::IVibration* vibration = nullptr);
};

class Bezier
{
public:
    // (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3; a component that is not a number becomes 0.
    static Engine::Vector3 CalculateBezierPoint(float t, Engine::Vector3 p0, Engine::Vector3 p1,
                                                Engine::Vector3 p2, Engine::Vector3 p3);
};

}  // namespace Ostrik
