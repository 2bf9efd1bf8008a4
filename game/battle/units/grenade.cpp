/*
 * Turns a grenade's game data into a thrown object that bounces, explodes and hurts units. A
 * Grenade asks for its assets on creation and can launch once its template has arrived; Throw then
 * takes an object from the pool and hands it a shared reference to the Grenade, which keeps the
 * data alive through the flight. The flight routine moves that object one physics step at a time
 * through WallWalk, then calls ExplosionHelper and gives the object back to the pool. Load
 * callbacks hold the Grenade weakly, so a late asset cannot revive or touch a destroyed one.
 */
#include "game/battle/units/grenade.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/exceptions.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/services/vibration.h"
#include "game/battle/units/battle_math.h"
#include "game/battle/units/character.h"
#include "game/battle/units/presentation_random.h"
#include "game/battle/units/weapon.h"
#include "game/core/asset_loader.h"
#include "game/data/documents.h"

namespace Ostrik
{

namespace
{
// Empty key type for a world facility. Grenade keeps that facility weakly, and once it has expired
// Dispose no longer touches the world pointer.
struct WorldToken
{
};

// A new ray starts this far off the wall it bounced from, so it does not meet that wall again at once.
constexpr float kBounceOffset = 1e-3f;
constexpr int kVibrationMilliseconds = 100;
// How long the exploded grenade stays out, with its mesh hidden, before it goes back to the pool.
constexpr float kReturnSeconds = 1.0f;

// Replaces only NaN; an infinite value passes through unchanged.
float NumberOrZero(float v)
{
    return std::isnan(v) ? 0.0f : v;
}
}  // namespace

// Load runs here and not in the constructor because it calls shared_from_this, which needs a
// shared_ptr that already owns the object.
std::shared_ptr<Grenade> Grenade::Factory::Create(const Data::Grenade& data) const
{
    auto grenade = std::make_shared<Grenade>(data, _world, _services, _vibration);
    grenade->Load();
    return grenade;
}

// Keeps a pointer to the document without owning it, so the document must outlive the grenade. The
// numbers are copied into the public fields, and a document without an id gives an empty Id.
Grenade::Grenade(const Data::Grenade& data, Engine::World& world, WeaponServices services,
                 Engine::IVibration* vibration)
    : _data(&data),
      _world(&world),
      _worldAlive(world.Facility<WorldToken>()),
      _services(std::move(services)),
      _vibration(vibration)
{
    Id = data.id.value_or("");
    Range = data.range;
    Damage = data.damage;
    Speed = data.speed;
    Radius = data.radius;
}

Grenade::~Grenade()
{
    Dispose();
}

// Starts the icon load at once, but the kill-feed icon only after the template has succeeded or
// failed, or at once when there is no template address. Failed loads are ignored: the icon stays
// null, or CanLaunch stays false.
void Grenade::Load()
{
    const std::weak_ptr<Grenade> weak = shared_from_this();
    // Notes an address when its load is requested, not when it arrives, so Dispose releases one
    // use per request. An address used for two assets is noted twice and released twice. An empty
    // address is skipped.
    const auto use = [this](const std::string& address)
    {
        if (!address.empty())
            _loaded.push_back(address);
        return !address.empty();
    };
    const std::string icon = AddressOf(_data->Icon());
    const std::string prefab = AddressOf(_data->Prefab());
    const std::string killfeed = AddressOf(_data->KillfeedIcon());
    const auto ignore = [](std::exception_ptr) {};
    if (use(icon))
        AssetLoader::LoadSprite(*_world, icon)
            .Subscribe(
                [weak](Engine::SpritePtr sprite)
                {
                    if (auto self = weak.lock())
                        self->_icon = std::move(sprite);
                },
                ignore)
            .AddTo(_loads);
    // The template, then the kill-feed icon.
    const auto loadKillfeed = [this, weak, killfeed, use, ignore]
    {
        if (!use(killfeed))
            return;
        AssetLoader::LoadSprite(*_world, killfeed)
            .Subscribe(
                [weak](Engine::SpritePtr sprite)
                {
                    if (auto self = weak.lock())
                        self->_grayscaleIcon = std::move(sprite);
                },
                ignore)
            .AddTo(_loads);
    };
    if (!use(prefab))
    {
        loadKillfeed();
        return;
    }
    AssetLoader::LoadPrefab<GrenadeObject>(*_world, prefab)
        .Subscribe(
            [weak, loadKillfeed](std::shared_ptr<const Engine::Template> loaded)
            {
                if (auto self = weak.lock())
                {
                    self->_template = std::move(loaded);
                    loadKillfeed();
                }
            },
            [weak, loadKillfeed](std::exception_ptr)
            {
                if (weak.lock())
                    loadKillfeed();
            })
        .AddTo(_loads);
}

// Runs from the destructor as well as by direct call, so the flag makes a second call do nothing.
// Pending loads are dropped first, before their addresses are given back.
void Grenade::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _loads.Dispose();
    if (_worldAlive.expired())
        return;
    for (const std::string& address : _loaded)
        AssetLoader::Release(*_world, address);
    _loaded.clear();
}

bool Grenade::CanLaunch() const
{
    return _template != nullptr && !_services.EffectsHidden();
}

bool Grenade::Throw(Character& owner, Engine::Vector3 targetPosition)
{
    if (!CanLaunch())
        return false;
    // With a parents service the object goes under its Bullets parent, otherwise into the owner's
    // scene at the owner's position. Flight sets the real start position later in both cases.
    Engine::GameObject* object =
        _services.parents != nullptr
            ? Engine::ObjectPool::Spawn(*_template, _services.parents->Bullets())
            : Engine::ObjectPool::Spawn(*_template, owner.scene(), owner.transform().position(),
                                        Engine::Quaternion::identity());
    auto* flying = object != nullptr ? object->GetComponent<GrenadeObject>() : nullptr;
    // A template without a GrenadeObject cannot fly, so the spawned object goes back and the
    // caller gets false.
    if (flying == nullptr)
    {
        Engine::ObjectPool::Despawn(object);
        return false;
    }
    flying->Throw(owner, shared_from_this(), targetPosition, _services.audio, _services.layers.WallMask,
                  _vibration);
    return true;
}

// Spends the length leg by leg: with length 5 and a wall 2 ahead, 3 remain after the hit, less the
// small offset. A length of zero or less returns the start and the direction unchanged, with no
// hits.
WallWalkResult WallWalk(Engine::Physics& physics, Engine::Vector3 from, Engine::Vector3 direction,
                        float length, Engine::LayerMask wallMask, bool keepHeight)
{
    WallWalkResult walk{from, direction, {}};
    Engine::Vector3 q = from;
    Engine::Vector3 d = direction;
    float a = length;
    for (int bounces = 0; a > 0.0f; ++bounces)
    {
        Engine::RaycastHit hit;
        // The bounce limit is tested before the ray is cast, so the last permitted bounce is
        // followed by no further movement.
        if (bounces == GrenadeObject::MaxBounces || !physics.Raycast(q, d, hit, a, wallMask.value))
        {
            // Out of bounces the walk ends where it stands.
            if (bounces < GrenadeObject::MaxBounces)
                q += d.normalized() * a;
            break;
        }
        a -= Engine::Vector3::Distance(q, hit.point);
        q = hit.point;
        walk.hits.push_back(q);
        const Engine::Vector3 n = hit.normal;
        // Builds the reflection by turning the wall's normal. For d = (1, 0, 1) and n = (-1, 0, 0)
        // the angle t is 135 and s is -1, so turn is -45 degrees and the new direction is about
        // (-0.71, 0, 0.71). The sign of s tells from which side the ray came. The new direction
        // has no height, so the walk stays level after a bounce.
        const float t = BattleMath::Angle(d, n);
        const float s = d.z * n.x - d.x * n.z;
        const float turn = (s > 0.0f ? 180.0f - t : t - 180.0f) * Engine::Mathf::Deg2Rad;
        d = {n.x * std::cos(turn) - n.z * std::sin(turn), 0.0f, n.x * std::sin(turn) + n.z * std::cos(turn)};
        if (!keepHeight)
            q.y = 0.0f;
        q += d.normalized() * kBounceOffset;
        // The offset counts as distance walked, so bouncing never lengthens the path.
        a -= kBounceOffset;
    }
    walk.end = q;
    walk.direction = d;
    return walk;
}

void GrenadeObject::Awake()
{
    // Parts the template leaves empty are those of the grenade's own object.
    if (Body == nullptr)
        Body = GetComponent<Engine::Rigidbody>();
    if (Mesh == nullptr)
        Mesh = GetComponentInChildren<Engine::MeshRenderer>(true);
    if (Renderer == nullptr)
        Renderer = Mesh;
    if (Audio == nullptr)
        Audio = GetComponent<Engine::AudioSource>();
    if (RangeVfx != nullptr)
        RangeVfx->gameObject().SetActive(false);
}

// Sets up a pooled object for one flight, so each field the flight reads is written again before
// the routine starts.
void GrenadeObject::Throw(Character& owner, std::shared_ptr<const Grenade> data,
                          Engine::Vector3 targetPosition, const IWeaponAudio* audioService,
                          Engine::LayerMask wallMask, Engine::IVibration* vibration)
{
    _data = std::move(data);
    _audioService = audioService;
    _wallMask = wallMask;
    _vibration = vibration;
    _owner = &owner;
    PlayOnce(_data->Data().ThrowSound());
    Engine::Random& random = PresentationRandom(world());
    // One random vector serves twice: scaled by 360 it is the starting pose, and scaled by 5 it is
    // the turn made in each Update.
    _rotation = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    if (Mesh != nullptr)
        Mesh->SetEnabled(true);
    if (Body != nullptr)
        Body->transform().SetRotation(Engine::Quaternion::Euler(_rotation * 360.0f));
    // Rounds up, so 10 damage with a multiplier of 1.25 gives 13. Later changes to the thrower's
    // stats do not alter it.
    _damage = Engine::Mathf::CeilToInt(static_cast<float>(_data->Damage) * owner.Stats()->DamageMultiplier());
    const Engine::Vector3 start = owner.transform().position() + Engine::Vector3::up();
    StartRoutine(Flight(start, targetPosition, _data->Speed, _data->Radius));
}

// A null _data means the object is resting in the pool, and it does not spin then.
void GrenadeObject::Update()
{
    if (_data != nullptr && Body != nullptr)
        Body->transform().Rotate(_rotation * 5.0f);
}

void GrenadeObject::PlayOnce(const Data::Sound* sound)
{
    if (sound == nullptr || _audioService == nullptr || Audio == nullptr)
        return;
    if (const Engine::AudioClipPtr clip = _audioService->GetClip(*sound))
        Audio->PlayOneShot(clip);
}

// Only the ground distance to the target counts; the target's height is ignored. The path length
// is fixed here, so a bounce bends the path but does not extend it.
Engine::Routine GrenadeObject::Flight(Engine::Vector3 start, Engine::Vector3 target, float speed,
                                      float radius)
{
    if (RangeVfx != nullptr)
        RangeVfx->gameObject().SetActive(true);
    Engine::Vector3 direction{target.x - start.x, 0.0f, target.z - start.z};
    const float distance = direction.magnitude();
    float left = distance;
    transform().SetPosition(start);
    auto& physics = Engine::Physics::Of(world());
    // A target straight below the start gives distance 0, which skips the loop and with it the
    // division by distance, and the grenade explodes at once.
    while (left > 0.0f)
    {
        // The share covered before this step, so the height curve is first read at 0.
        const float p = (distance - left) / distance;
        if (RangeVfx != nullptr)
            RangeVfx->SetLocalScale(Engine::Vector3::one() * (radius * p * 0.5f));
        // At speed 10 and a fixed step of 0.02 s this is 0.2 units. The min makes the last step
        // end exactly where the path runs out.
        const float a = std::min(left, speed * time().fixedDeltaTime());
        left -= a;
        const Engine::Vector3 position = transform().position();
        // The walk is done at ground level and the height is added afterwards from the curve. The
        // returned direction is carried into the next step, otherwise the grenade would turn back
        // into the wall. The bounce limit counts afresh in each step.
        const WallWalkResult walk =
            WallWalk(physics, {position.x, 0.0f, position.z}, direction, a, _wallMask, false);
        direction = walk.direction;
        transform().SetPosition({walk.end.x, Trajectory.Evaluate(p), walk.end.z});
        co_await Engine::WaitForFixedUpdate();
    }

    if (RangeVfx != nullptr)
        RangeVfx->gameObject().SetActive(false);
    PlayOnce(_data->Data().ExplodeSound());
    // Off screen no effect is passed, which also skips the vibration in Explode; damage and push
    // still happen.
    const bool seen = Renderer != nullptr && Renderer->IsVisible();
    ExplosionHelper::Explode(radius, static_cast<float>(_damage), transform().position(), _owner.Get(),
                             seen ? ExplodeVfx.get() : nullptr, _data, world(), _vibration);
    if (Mesh != nullptr)
        Mesh->SetEnabled(false);
    // Despawning at once would end the object just as its explosion sound starts.
    co_await Engine::Wait(kReturnSeconds);
    Engine::ObjectPool::Despawn(&gameObject());
}

// Stopping the routines keeps a grenade despawned in mid-flight from exploding later. Clearing
// _data makes InFlight false and lets go of the shared Grenade.
void GrenadeObject::OnDespawn()
{
    StopAllRoutines();
    _data = nullptr;
    _owner = nullptr;
}

void ExplosionHelper::Explode(float range, float damage, Engine::Vector3 point, Character* character,
                              const Engine::Template* explodeVfx, std::shared_ptr<const IDamageSource> source,
                              Engine::World& world, Engine::IVibration* vibration)
{
    if (explodeVfx != nullptr)
    {
        Engine::Scene& scene =
            character != nullptr ? character->scene() : world.sceneManager().GetActiveScene();
        Engine::ObjectPool::Spawn(*explodeVfx, scene, point, Engine::Quaternion::identity());
        // Viewport coordinates run from 0 to 1 across the screen, so a point exactly on the edge
        // does not vibrate.
        if (const Engine::Camera* camera = Engine::Camera::main(world);
            camera != nullptr && vibration != nullptr)
        {
            const Engine::Vector3 v = camera->WorldToViewportPoint(point);
            if (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
                vibration->Vibrate(kVibrationMilliseconds);
        }
    }

    auto& physics = Engine::Physics::Of(world);
    const Engine::Ref<Character> thrower(character);
    const std::int32_t amount = Engine::Mathf::RoundToInt(damage);
    // A unit with several colliders in the column is still hit once.
    std::vector<Engine::Ref<Character>> hit;
    // Units are gathered first and damaged afterwards, through weak references, because damage to
    // one unit may remove another. The radius is half the range: a range of 4 hits units within 2
    // of the vertical axis, while the push below reaches the full 4.
    for (const Engine::RaycastHit& h : physics.SphereCastAll(point, range / 2.0f, Engine::Vector3::up()))
    {
        Character* unit = h.collider != nullptr ? h.collider->GetComponent<Character>() : nullptr;
        if (unit == nullptr || unit == thrower.Get())
            continue;
        if (std::find(hit.begin(), hit.end(), Engine::Ref<Character>(unit)) != hit.end())
            continue;
        hit.emplace_back(unit);
    }
    for (const Engine::Ref<Character>& unit : hit)
        if (Character* target = unit.Get())
            target->GetDamage(DamageInfo(amount, false, point, thrower, source));

    // Unlike the damage, the push does not leave out the thrower.
    for (Engine::Collider* collider : physics.OverlapSphere(point, range))
        if (collider != nullptr)
            if (Engine::Rigidbody* body = collider->attachedRigidbody())
                body->AddExplosionForce(PushForce, point, range, PushUpwards);
}

Engine::Vector3 Bezier::CalculateBezierPoint(float t, Engine::Vector3 p0, Engine::Vector3 p1,
                                             Engine::Vector3 p2, Engine::Vector3 p3)
{
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    const Engine::Vector3 point =
        p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
    return {NumberOrZero(point.x), NumberOrZero(point.y), NumberOrZero(point.z)};
}

}  // namespace Ostrik
