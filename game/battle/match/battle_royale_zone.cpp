/*
 * Runs the shrinking safe circle of a battle and hurts units left outside it. Awake waits for the
 * battle-started message; Init then checks the configuration, picks the centres of the waves and
 * starts two routines, BRLoop for the waves and BrDamage for the damage ticks. BRLoop starts
 * MoveRadius for each shrink, and that routine alone writes the current radius and centre that the
 * damage tick reads. Construct has to run before Init, since it supplies the game data. The end of
 * the battle stops all three routines and leaves the circle where it is.
 */
#include "game/battle/match/battle_royale_zone.h"

#include "engine/di/container.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/units/damage_info.h"
#include "game/battle/units/zombie.h"
#include "game/core/platform/asset_loader.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
// The base points of the final circle, a quarter of the map from the centre in eight directions.
constexpr Engine::Vector2 kFinalBase[8] = {{0.25f, 0.25f}, {-0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, -0.25f},
                                           {0.25f, 0.0f},  {-0.25f, 0.0f},   {0.0f, -0.25f},  {0.0f, 0.25f}};
constexpr int kFinalAttempts = 30;
// An inner radius this large draws no announced circle.
constexpr float kHiddenInnerRadius = 3.0f;

void Require(bool holds, const std::string& member, const std::string& problem)
{
    if (!holds)
        throw ZoneConfigurationException("BattleRoyaleConfig." + member + " " + problem, member);
}
}  // namespace

void BattleRoyaleZone::Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                                 MapGridService* mapGrid, Layers layers,
                                 const IEndBattleObserver* endBattleObserver)
{
    _gameDataService = std::move(gameDataService);
    _mapGrid = mapGrid;
    _layers = layers;
    _endBattleObserver = endBattleObserver;
}

void BattleRoyaleZone::Awake()
{
    Engine::MessageBroker::Of(world())
        .Receive<BattleStartedMessage>()
        .Subscribe([this](const BattleStartedMessage&) { Init(); })
        .AddTo(_disposables);
}

float BattleRoyaleZone::DecalWidth() const
{
    return DecalProjector != nullptr ? DecalProjector->size().x : 0.0f;
}

void BattleRoyaleZone::Validate(const Data::BattleRoyaleConfig& config, float maxRadius)
{
    // Also catches a missing decal, whose width reads as 0. GeneratePositions and MoveRadius
    // divide by this radius or by the width.
    Require(std::isfinite(maxRadius) && maxRadius > 0.0f, "waves", "need a zone decal wider than 0");
    Require(config.startDelay >= 0, "startDelay", "must not be negative");
    Require(config.wavesInterval >= 0, "wavesInterval", "must not be negative");
    Require(config.disabledTime >= 0, "disabledTime", "must not be negative");
    Require(std::isfinite(config.damageInterval) && config.damageInterval > 0.0f, "damageInterval",
            "must be above 0");
    Require(std::isfinite(config.damageToPlayers) && std::isfinite(config.damageToZombies), "damageToPlayers",
            "must be numbers");
    // The first wave is measured against the full circle. With a full radius of 100, waves of 60,
    // 60 and 30 pass, while 60 and then 70 throws: the spread in GeneratePositions needs radii
    // that never grow.
    float previous = maxRadius;
    for (int i = 0; i < config.waves.Count(); ++i)
    {
        const auto& wave = *config.waves[static_cast<std::size_t>(i)];
        const std::string member = "waves[" + std::to_string(i) + "]";
        Require(std::isfinite(wave.radius) && wave.radius >= 0.0f, member + ".radius", "must be a length");
        Require(wave.radius <= previous, member + ".radius",
                "must not be larger than the circle before it (" + std::to_string(previous) + ")");
        Require(wave.timer >= 0, member + ".timer", "must not be negative");
        previous = wave.radius;
    }
}

void BattleRoyaleZone::Init()
{
    const auto gd = _gameDataService->GD();
    const Data::BattleRoyaleConfig& config = gd->BattleRoyaleConfig();
    // Runs before the fields, materials and routines are touched, so a throw leaves them as they
    // were.
    Validate(config, DecalWidth() * 0.5f);

    ResetMaterials();
    _waves.clear();
    for (const auto& wave : config.waves)
        _waves.push_back(wave.get());
    _wavesInterval = config.wavesInterval;
    _disabledTime = config.disabledTime;
    _startDelay = config.startDelay;
    _zoneDamageToPlayer = config.damageToPlayers;
    _zoneDamageToZombie = config.damageToZombies;
    _zoneDamageInterval = config.damageInterval;
    const Data::Icon* icon = config.KillfeedIcon();
    _killfeedIconAddress = icon != nullptr ? icon->address.value_or("") : std::string();

    if (!_killfeedIconAddress.empty())
    {
        _iconReleased = false;
        // The callback holds the source rather than the zone, so deaths that name the source see
        // the icon once it arrives.
        AssetLoader::LoadSprite(world(), _killfeedIconAddress)
            .Subscribe([source = _source](const Engine::SpritePtr& sprite) { source->icon = sprite; },
                       [address = _killfeedIconAddress](std::exception_ptr)
                       { Engine::Debug::LogWarning("The zone's kill-feed icon did not load: " + address); })
            .AddTo(_disposables);
    }

    // Set before GeneratePositions, which scales by _maxRadius, and before the first shrink, which
    // starts from _oldRadius and _oldCenter.
    _maxRadius = DecalWidth() * 0.5f;
    _targetRadius = _maxRadius;
    _oldRadius = _maxRadius;
    _oldCenter = {};
    GeneratePositions();

    _loopRoutine = StartRoutine(BRLoop());
    _damageRoutine = StartRoutine(BrDamage());
    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnBattleFinish()
            .Subscribe([this](Engine::Unit) { OnGameFinished(); })
            .AddTo(_disposables);
}

Engine::Vector3 BattleRoyaleZone::ToWorld(Engine::Vector2 v) const
{
    return {-2.0f * _maxRadius * v.x, 0.0f, -2.0f * _maxRadius * v.y};
}

bool BattleRoyaleZone::IsOutside(Engine::Vector3 position) const
{
    // Before the first shrink _currentRadius is the largest float, so the square overflows to
    // infinity and no finite distance exceeds it.
    const float radius = _currentRadius * DecalWidth() * 0.5f;
    return (position - CurrentCenter()).sqrMagnitude() > radius * radius;
}

void BattleRoyaleZone::SetMaterials(const char* property, float value)
{
    for (const auto& material : BrMaterials)
        if (material != nullptr)
            material->SetFloat(property, value);
}

void BattleRoyaleZone::SetMaterials(const char* property, Engine::Vector2 offset)
{
    for (const auto& material : BrMaterials)
        if (material != nullptr)
            material->SetVector(property, Engine::Vector4{offset.x, offset.y, 0.0f, 0.0f});
}

void BattleRoyaleZone::ResetMaterials()
{
    // The materials are shared and can outlive the zone, so Init and OnDestroy both clear what an
    // earlier shrink left in them.
    SetMaterials("_Radius", 1.0f);
    SetMaterials("_Offset", Engine::Vector2{});
    SetMaterials("_InnerRadius", kHiddenInnerRadius);
    SetMaterials("_InnerOffset", Engine::Vector2{});
}

bool BattleRoyaleZone::CheckPositionAvailability(Engine::Vector2 v)
{
    const Engine::Vector3 point = ToWorld(v);
    // The point needs 2 units clear of walls and navigation mesh within 1 unit. The hit only
    // answers yes or no; the point is not moved onto the mesh.
    if (Engine::Physics::Of(world()).CheckSphere(point, 2.0f, _layers.Walls().value))
        return false;
    Engine::NavMeshHit hit;
    return Engine::NavMesh::Of(world()).SamplePosition(point, hit, 1.0f, Engine::NavMesh::AllAreas);
}

void BattleRoyaleZone::GeneratePositions()
{
    Engine::Random& random = world().random();
    // Turns shares of the map into shares of the decal. With a map of 100 and a decal of 200, w is
    // 0.5, so a base of 0.25 becomes 0.125, which ToWorld puts 25 units out; the random offset
    // adds up to 25 more on each axis. If no attempt fits, the last one is used.
    const float w = MapWidth / DecalWidth();
    Engine::Vector2 last;
    for (int attempt = 0; attempt < kFinalAttempts; ++attempt)
    {
        const Engine::Vector2 base = kFinalBase[random.Range(0, 8)];
        const float rx = random.Range(-1.0f, 1.0f);
        const float ry = random.Range(-1.0f, 1.0f);
        const float s = random.Range(0.0f, w * 0.25f);
        last = base * w + Engine::Vector2{rx, ry} * s;
        if (CheckPositionAvailability(last))
            break;
    }

    // Backwards from the last wave: each earlier circle holds the next one.
    std::vector<Engine::Vector2> positions{last};
    // With no wave or just one, i starts at 0 and the body is skipped, leaving one position.
    // Stopping at 1 also keeps the unsigned index from wrapping.
    for (std::size_t i = _waves.empty() ? 0 : _waves.size() - 1; i >= 1; --i)
    {
        const float dx = random.Range(-1.0f, 1.0f);
        const float dy = random.Range(-1.0f, 1.0f);
        Engine::Vector2 d{dx, dy};
        const float length = d.magnitude();
        d = length > 0.00001f ? d / length : Engine::Vector2{};
        const float u = random.Range(0.0f, 1.0f);
        // Bends the even draw towards the rim: u = 0.5 gives about 0.87, while 0 and 1 stay as
        // they are.
        const float f = std::sqrt(1.0f - (u - 1.0f) * (u - 1.0f));
        // The largest shift that keeps the next circle inside this one. Radii of 60 and 40 with
        // _maxRadius 100 give 0.1, which ToWorld scales to 20 units, the difference of the radii,
        // so at most the two circles touch.
        const float spread = (_waves[i - 1]->radius - _waves[i]->radius) * 0.5f / _maxRadius;
        positions.push_back(positions.back() + d * f * spread);
    }
    _zonesPositions.assign(positions.rbegin(), positions.rend());
}

Engine::Routine BattleRoyaleZone::BRLoop()
{
    OnTimerDisable.Invoke();
    co_await Engine::Wait(static_cast<float>(_startDelay));
    for (std::size_t i = 0; i < _waves.size(); ++i)
    {
        const Data::BattleRoyaleWave& wave = *_waves[i];
        if (i > 0)
        {
            OnTimerDisable.Invoke();
            co_await Engine::Wait(static_cast<float>(_disabledTime));
        }

        _targetRadius = wave.radius;
        _targetCenter = _zonesPositions[i];
        SetMaterials("_InnerOffset", _targetCenter);
        SetMaterials("_InnerRadius", _targetRadius / _maxRadius);

        // Both ends count: an interval of 10 shows 10 down to 0 and takes 11 seconds.
        for (int s = _wavesInterval; s >= 0; --s)
        {
            OnTimerUpdate.Invoke(s, false);
            co_await Engine::Wait(1.0f);
        }
        OnTimerDisable.Invoke();
        co_await Engine::Wait(static_cast<float>(_disabledTime));

        OnZoneMovingStarted.Invoke();
        // One more than the timer because the countdown below includes 0: a timer of 5 waits six
        // times, while the circle shrinks over 6 seconds beside it.
        _shrinkRoutine = StartRoutine(MoveRadius(static_cast<float>(wave.timer + 1)));
        for (int s = wave.timer; s >= 0; --s)
        {
            OnTimerUpdate.Invoke(s, true);
            co_await Engine::Wait(1.0f);
        }
        ++_currentWave;
        OnNextWaveStarted.Invoke(_currentWave);
        OnZoneMovingFinished.Invoke();
    }
}

Engine::Routine BattleRoyaleZone::MoveRadius(float time)
{
    for (float remaining = time; remaining >= 0.0f; remaining -= this->time().deltaTime())
    {
        // p falls from 1 to 0 and blends the old circle into the target. Going from radius 100 to
        // 60 with _maxRadius 100, p = 0.5 gives 0.8.
        const float p = Engine::Mathf::Clamp01(remaining / time);
        _currentCenter = _targetCenter + (_oldCenter - _targetCenter) * p;
        _currentRadius = (_targetRadius + p * (_oldRadius - _targetRadius)) / _maxRadius;
        SetMaterials("_Radius", _currentRadius);
        SetMaterials("_Offset", _currentCenter);
        co_await Engine::SkipFrame();
    }
    _currentCenter = _targetCenter;
    _currentRadius = _targetRadius / _maxRadius;
    SetMaterials("_Radius", _currentRadius);
    SetMaterials("_Offset", _targetCenter);
    SetMaterials("_InnerRadius", kHiddenInnerRadius);
    // Changed only now, since each step above blends from the old circle; the next shrink starts
    // from here.
    _oldRadius = _targetRadius;
    _oldCenter = _targetCenter;
}

Engine::Routine BattleRoyaleZone::BrDamage()
{
    for (;;)
    {
        DamageTick();
        co_await Engine::Wait(_zoneDamageInterval);
    }
}

void BattleRoyaleZone::DamageTick()
{
    if (_mapGrid == nullptr)
        return;
    const float radius = _currentRadius * DecalWidth() * 0.5f;
    // A zero share skips the whole pass, including the InDeadZone update for players.
    if (_zoneDamageToPlayer != 0.0f)
        DamageUnits(radius, _zoneDamageToPlayer, true);
    if (_zoneDamageToZombie != 0.0f)
        DamageUnits(radius, _zoneDamageToZombie, false);
}

void BattleRoyaleZone::DamageUnits(float radius, float percent, bool players)
{
    // Copies: a tick can kill, and a death takes the unit off the grid's lists at once.
    std::vector<Character*> units;
    if (players)
        units.assign(_mapGrid->Players().begin(), _mapGrid->Players().end());
    else
        units.assign(_mapGrid->Zombies().begin(), _mapGrid->Zombies().end());
    const Engine::Vector3 center = CurrentCenter();
    for (Character* unit : units)
    {
        const Engine::Vector3 position = unit->transform().position();
        const bool outside = (position - center).sqrMagnitude() > radius * radius;
        if (outside)
        {
            // The share is a percentage, and halves go to the even number: 5 percent of 250 is
            // 12.5 and deals 12.
            const auto damage = static_cast<std::int32_t>(
                Engine::Mathf::RoundHalfEven(unit->Stats()->MaxHealth.Value() * percent / 100.0f));
            unit->GetDamage(DamageInfo(damage, false, position, nullptr, _source));
        }
        // Set on each pass, not only on a hit, so it clears once the player is back inside.
        if (players)
            static_cast<Player*>(unit)->InDeadZone.SetValue(outside);
    }
}

void BattleRoyaleZone::OnGameFinished()
{
    StopRoutine(_loopRoutine);
    StopRoutine(_damageRoutine);
    StopRoutine(_shrinkRoutine);
}

void BattleRoyaleZone::Dispose()
{
    // OnDestroy calls this too, so the flag lets just the first call release the icon.
    if (_iconReleased || _killfeedIconAddress.empty())
        return;
    _iconReleased = true;
    AssetLoader::Release(world(), _killfeedIconAddress);
}

void BattleRoyaleZone::OnDestroy()
{
    // Goes first so that no battle message can still call into the zone, and the icon's
    // subscription ends before its asset is released.
    _disposables.Dispose();
    ResetMaterials();
    Dispose();
}

}  // namespace Ostrik

// Instantiates the injection base here, where the zone's type is complete and the container header
// is included.
template class Engine::Injectable<Ostrik::BattleRoyaleZone>;
