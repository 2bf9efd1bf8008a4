/*
 * Plays one bot: it picks a goal as a state object, finds a path to it and steers the player there
 * on physics steps. Init connects the bot to its player's events and starts timed routines that
 * refresh the list of nearby units, look for fights, dash, throw grenades and recompute the path.
 * States set a target position, CalculatePath turns it into the next waypoint, and FixedUpdate
 * turns toward that waypoint while pushing away from units and walls. Random choices come from the
 * world's generator, so their order is part of what makes a run repeatable. End and OnDestroy stop
 * the state and release the subscriptions.
 */
#include "game/battle/match/player_ai.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/collectable.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/unit_services.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/shared/coroutines.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik::AI
{

namespace
{
// Units farther away than this are neither attacked by CheckEnemyPlayers nor avoided while
// steering, since both read the list built with this range.
constexpr float NearbyRange = 20.0f;
constexpr int PointDraws = 30;
constexpr int ShiftTries = 5;
constexpr float ShiftReach = 5.0f;
// Used for the final target, where the bot stops, and for the next waypoint, where it asks for a
// new path.
constexpr float ArriveDistance = 0.4f;
// RefilledAmmo must stay above LowAmmo: the refill reports a new ammo value to the same
// subscription, and a low value there would refill again without end.
constexpr int LowAmmo = 10;
constexpr int RefilledAmmo = 1000;
}  // namespace

// Stores what the bot needs before Start runs. The raw pointers are not owned and have to outlive
// the bot. The zone, grid, pickups, weapon factory and battle observer may be null, which switches
// off the behaviour that uses them, but Init throws without game data.
void PlayerAi::Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                         const MapGridService* mapGrid, const RangeWeapon::Factory* rangeWeaponFactory,
                         Layers layers, AiGlobalService* aiGlobal,
                         const IEndBattleObserver* endBattleObserver, const IZoneView* br)
{
    _gameDataService = std::move(gameDataService);
    _mapGrid = mapGrid;
    _rangeWeaponFactory = rangeWeaponFactory;
    _layers = layers;
    _aiGlobal = aiGlobal;
    _endBattleObserver = endBattleObserver;
    _br = br;
}

// ---- formulas ----

const Data::AiWaveSettings& PlayerAi::WaveSettings(const Data::GameData& gd, int wave)
{
    // An empty list is refused here, so WaveEntry has at least one entry to choose from.
    const auto& waves = gd.AISettings().wavesSettings;
    if (waves.Count() == 0)
        throw Engine::InvalidOperationException("The AI settings hold no wave");
    return WaveEntry(waves, wave);
}

// Degrees per second, from the squared distance to the waypoint. Up to a squared distance of 80
// (about 8.9 units) the bot turns at 720, from 480 (about 21.9 units) on at 180, and in between
// the rate falls evenly. At 10 units, 100 / 400 - 0.2 is 0.05, which gives 693.
float PlayerAi::TurnRate(float sqrDistance)
{
    const float t = std::clamp(sqrDistance / 400.0f - 0.2f, 0.0f, 1.0f);
    return 720.0f - 540.0f * t;
}

// Averages the directions toward living units that are too close, weighted by how far each is
// inside avoidDistance, and points the result the other way. One unit 2 away with an avoidDistance
// of 5 has weight 3, so the push is 3 / 5 = 0.6 away from it.
Engine::Vector3 PlayerAi::UnitPush(Engine::Vector3 at, std::span<Character* const> units, float avoidDistance)
{
    Engine::Vector3 sum;
    int count = 0;
    for (Character* unit : units)
    {
        if (unit == nullptr || unit->IsDied())
            continue;
        const Engine::Vector3 toward = unit->transform().position() - at;
        const float d = toward.magnitude();
        // Dividing by a distance of almost nothing would blow up, so a unit at the same spot gets
        // no direction. It still counts below and so weakens the average push.
        const Engine::Vector3 u = d <= 1e-5f ? Engine::Vector3::zero() : toward / d;
        const float w = std::clamp(avoidDistance - d, 0.0f, avoidDistance);
        if (w > 0.0f)
        {
            sum += u * w;
            ++count;
        }
    }
    // Without this check the division below would be by zero when nobody is close enough.
    if (count == 0 || avoidDistance <= 0.0f)
        return Engine::Vector3::zero();
    Engine::Vector3 push = -(sum / static_cast<float>(count)) / avoidDistance;
    // The average does not grow with the number of units, so a crowd of six or more doubles the
    // push.
    if (count > 5)
        push = push * 2.0f;
    return push;
}

// Keeps a bot with a ranged weapon within 80 percent of its range, up to the maximum: with a
// maximum of 6, a range of 5 gives 4 and a range of 20 gives 6. Melee weapons and no weapon at all
// give the maximum, since the cast of a null pointer is null.
float PlayerAi::AvoidDistance(const Weapon* weapon, float maxAvoidDistance)
{
    if (const auto* range = dynamic_cast<const RangeWeapon*>(weapon))
        return std::clamp(0.8f * range->Range, 0.0f, maxAvoidDistance);
    return maxAvoidDistance;
}

// Pickups that offer no weapon are wanted by default. An offered weapon is compared with the one
// held of the same kind, and an empty slot accepts it.
bool PlayerAi::Wants(const Collectable& pickup, const Weapon* rangeWeapon, const Weapon* meleeWeapon)
{
    const auto* weaponPickup = dynamic_cast<const WeaponCollectable*>(&pickup);
    const Weapon* offered = weaponPickup != nullptr ? weaponPickup->Weapon().get() : nullptr;
    if (offered == nullptr)
        return true;
    if (const auto* melee = dynamic_cast<const MeleeWeapon*>(offered))
    {
        const auto* held = dynamic_cast<const MeleeWeapon*>(meleeWeapon);
        // Equal priority is refused for melee but accepted for ranged weapons below, so a bot
        // swaps its ranged weapon for one of the same priority.
        return held == nullptr || melee->Data().aIPriority > held->Data().aIPriority;
    }
    if (const auto* range = dynamic_cast<const RangeWeapon*>(offered))
    {
        const auto* held = dynamic_cast<const RangeWeapon*>(rangeWeapon);
        return held == nullptr || range->Data().aIPriority >= held->Data().aIPriority;
    }
    return true;
}

// ---- start and take-over ----

void PlayerAi::Start()
{
    // With a zone, each bot waits its own random time between 1 and 2 seconds, so the first
    // decisions of the bots are spread out. Without one it starts at once.
    if (_br != nullptr)
        StartRoutine(Coroutines::Wait(world().random().Range(1.0f, 2.0f), [this] { Init(); }));
    else
        Init();
}

// Connects the bot to its player and starts its routines. The order matters: handlers come before
// the first weapon, health is raised before the first decision, and _initialized is set last.
void PlayerAi::Init()
{
    if (_initialized || _ended)
        return;
    Ostrik::Player* player = GetComponent<Ostrik::Player>();
    if (player == nullptr)
        throw Engine::InvalidOperationException("A bot's AI needs a Player on its object");
    _player = player;
    const Engine::Vector3 at = Position();
    // All three positions begin where the bot stands, so it counts as arrived until a state gives
    // it a target.
    _targetPosition = at;
    _tempPosition = at;
    _oldPositon = at;
    _currentAvoidDistance = _maxAvoidDistance;
    if (_controls.movement != nullptr)
        _controls.movement->SetAsAi();
    _path = Engine::NavMeshPath();

    WeaponController* weapons = player->WeaponController();
    if (weapons != nullptr)
    {
        // Added before the revolver is collected below, so a weapon change raised by that is
        // already handled.
        _weaponChange = weapons->OnWeaponChange.Add([this](Weapon& weapon) { OnWeaponChange(weapon); });
        weapons->Ammo()
            .Subscribe(
                [this](int ammo)
                {
                    // Bots do not run out of ammunition: at 10 or fewer the count is set to 1000.
                    if (ammo <= LowAmmo && _player.Get() != nullptr)
                        _player->WeaponController()->SetAmmo(RefilledAmmo);
                })
            .AddTo(_disposables);
    }
    // When the player becomes able to attack again, the attack has to be started anew; a change to
    // false needs nothing from here.
    _canAttack = player->Stats()->IsCanAttack.OnValueChanged.Add(
        [this](bool value)
        {
            if (value && _player.Get() != nullptr && _player->WeaponController() != nullptr)
                _player->WeaponController()->StartAttack();
        });

    const auto gd = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    if (gd == nullptr)
        throw Engine::InvalidOperationException("A bot's AI needs the game data");
    if (weapons != nullptr && _rangeWeaponFactory != nullptr)
        weapons->CollectWeapon(_rangeWeaponFactory->Create(
            gd->GetRangeWeapon(EnumExtensions::GameDataId(WeaponId::R8REVOLVER))));

    if (_controls.inDeadZone != nullptr)
        _controls.inDeadZone
            ->Subscribe(
                [this](bool inDeadZone)
                {
                    if (inDeadZone && !_ended)
                        BackIntoZone();
                })
            .AddTo(_disposables);
    if (_controls.level != nullptr)
        _bonuses = _controls.level->OnBonusesAdded().Add(
            [this](std::size_t count)
            {
                // A bot has nobody to choose its bonuses, so it takes a random one as soon as some
                // are offered.
                if (count > 0 && _controls.level != nullptr)
                    _controls.level->SelectBonus(
                        static_cast<std::size_t>(world().random().Range(0, static_cast<int>(count))));
            });
    _death = player->OnDeath.Add([this](const DeathInfo&) { End(); });

    const auto& settings = gd->AISettings();
    CharacterStats& stats = *player->Stats();
    // A setting of 0 means no modifier for either of the two multipliers.
    if (settings.aiDamageMultiplier != 0)
        stats.CharacterDamageMultuplier.AddPercentMod(static_cast<float>(settings.aiDamageMultiplier));
    if (settings.aiHealthMultiplier != 0)
    {
        // The current health grows with the maximum, so a bot starts at its full raised health.
        const float oldMax = stats.MaxHealth.Value();
        // Read before the modifier is added, because whether the bot is at full health has to be
        // judged against the old maximum.
        const std::int32_t oldMaxInt = stats.MaxHealth.IntValue();
        stats.MaxHealth.AddPercentMod(static_cast<float>(settings.aiHealthMultiplier));
        const std::int32_t health = stats.Health().Value();
        // A bot at full health gets the new maximum exactly, without rounding. A wounded one keeps
        // its share: when the maximum goes from 100 to 120, a health of 50 becomes 60.
        if (health >= oldMaxInt)
            stats.Health().SetValue(stats.MaxHealth.IntValue());
        else if (oldMax > 0.0f)
            stats.Health().SetValue(static_cast<std::int32_t>(
                Engine::Mathf::RoundHalfEven(static_cast<float>(health) * stats.MaxHealth.Value() / oldMax)));
    }

    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnBattleFinish().Subscribe([this](Engine::Unit) { End(); }).AddTo(_disposables);

    UpdateBehaviour();
    // The first decision can run code that ends the bot; no routines may be started after that.
    if (_ended)
        return;

    // The routines run on their own timers. CheckEnemyPlayers works on the list that
    // GetNearbyEnemies filled, so what it sees can be about a second old.
    StartRoutine(Coroutines::Repeat(1.0f, [this] { CheckBehaviour(); }));
    StartRoutine(Coroutines::Repeat(1.0f, [this] { GetNearbyEnemies(); }));
    StartRoutine(Coroutines::Repeat(1.0f, [this] { CheckEnemyPlayers(); }));
    StartRoutine(Coroutines::Repeat(1.0f, [this] { CheckStuck(); }));
    StartRoutine(Coroutines::Repeat(0.5f, [this] { Dash(); }));
    StartRoutine(Coroutines::Repeat(3.0f, [this] { ThrowGrenade(); }));
    StartRoutine(Coroutines::Repeat(3.0f, [this] { CalculatePath(); }));
    if (_br != nullptr)
        StartRoutine(Coroutines::Repeat(1.0f, [this] { UpdateAiDamage(); }));
    // Set last, so FixedUpdate does not steer a bot that is only half set up.
    _initialized = true;
}

// ---- states ----

void PlayerAi::UpdateBehaviour()
{
    // Chooses the next goal: the nearest wanted pickup, otherwise a point around the zone's target
    // circle, or a nearby enemy when there is no zone.
    if (_ended || _player.Get() == nullptr)
        return;
    const Engine::Vector3 at = Position();
    if (_aiGlobal != nullptr)
    {
        // A copy of the list, since it is sorted by distance from this bot. The stable sort keeps
        // pickups at equal distance in their given order, which keeps the choice repeatable.
        auto pickups = _aiGlobal->Collectables();
        std::stable_sort(pickups.begin(), pickups.end(),
                         [at](const Collectable* a, const Collectable* b)
                         {
                             return Engine::Vector3::Distance(a->transform().position(), at) <
                                    Engine::Vector3::Distance(b->transform().position(), at);
                         });
        const WeaponController* weapons = _player->WeaponController();
        const Weapon* range = weapons != nullptr ? weapons->RangeWeapon().Value().get() : nullptr;
        const Weapon* melee = weapons != nullptr ? weapons->MeleeWeapon().Value().get() : nullptr;
        for (Collectable* pickup : pickups)
            if (Wants(*pickup, range, melee))
            {
                SetState(std::make_unique<CollectState>(*this, *pickup, *_aiGlobal));
                return;
            }
    }
    if (_br == nullptr)
    {
        // This may find no one and leave the state as it was; a bot without a state tries again at
        // the next CheckBehaviour.
        CheckEnemyPlayers();
        return;
    }
    const Engine::Vector3 point = RandomPointAround(_br->TargetCenter(), 0.9f * _br->TargetRadius());
    SetState(std::make_unique<MoveState>(*this, point));
}

// Switches the bot to a new state and stops the old one. The new state's constructor has already
// run by the time the old state's Stop is called, so Stop must not undo what the new state has
// set.
void PlayerAi::SetState(std::unique_ptr<AiState> state)
{
    if (_ended || state == nullptr)
        return;
    // The object takes the state's name, so a bot cannot be found by a fixed object name.
    gameObject().SetName(std::string(state->TypeName()));
    if (_currentState != nullptr)
    {
        _currentState->Stop();
        // A state may be replaced from inside its own handler: it goes at the next frame.
        _retired.push_back(std::move(_currentState));
    }
    _currentState = std::move(state);
}

void PlayerAi::CheckBehaviour()
{
    if (_currentState != nullptr)
        _currentState->CheckState();
    else
        UpdateBehaviour();
}

// Runs when the bot enters the dead zone and replaces whatever it was doing, a fight included. The
// centre is preferred when no wall is there.
void PlayerAi::BackIntoZone()
{
    if (_br == nullptr)
        return;
    const Engine::Vector3 center = _br->TargetCenter();
    const Engine::Vector3 point =
        IsFree(center) ? center : RandomPointAround(center, 0.9f * _br->TargetRadius());
    SetState(std::make_unique<MoveToZoneState>(*this, point));
}

// Tests for walls with a sphere of the agent's size. Other units do not make a point occupied.
bool PlayerAi::IsFree(Engine::Vector3 point) const
{
    return !Engine::Physics::Of(world()).CheckSphere(point, AgentRadius(), _layers.Walls().value);
}

// Draws up to 30 points from a square reaching r to each side of the center and takes the first
// without a wall. If none is free the last one drawn is returned, so callers can get a blocked
// point.
Engine::Vector3 PlayerAi::RandomPointAround(Engine::Vector3 center, float r)
{
    Engine::Vector3 point = center;
    for (int i = 0; i < PointDraws; ++i)
    {
        const float a = world().random().Range(-r, r);
        const float b = world().random().Range(-r, r);
        point = center + Engine::Vector3(a, 0.0f, b);
        if (IsFree(point))
            return point;
    }
    return point;
}

// ---- timed checks ----

void PlayerAi::CheckEnemyPlayers()
{
    if (_ended || _player.Get() == nullptr)
        return;
    // A running attack or a retreat into the zone is not broken off for another enemy.
    if (dynamic_cast<AttackState*>(_currentState.get()) != nullptr ||
        dynamic_cast<MoveToZoneState*>(_currentState.get()) != nullptr)
        return;
    // Without a zone the chance stays at 100; with one it comes from the current wave's settings.
    float chance = 100.0f;
    if (_br != nullptr)
        if (const auto gd = _gameDataService->GD())
            chance = WaveSettings(*gd, _br->CurrentWave()).attackChance;
    const Engine::Vector3 at = Position();
    // The enemies are tried in list order, not by distance, and each one in reach gets its own
    // roll. With a chance of 30 and two enemies in reach, the bot attacks in about 51 percent of
    // the checks.
    for (const auto& ref : _nearbyEnemies)
    {
        auto* enemy = dynamic_cast<Ostrik::Player*>(ref.Get());
        if (enemy == nullptr || enemy->IsDied())
            continue;
        if ((enemy->transform().position() - at).sqrMagnitude() >= _enemyPlayerAttackDistanceSqr)
            continue;
        if (chance > static_cast<float>(world().random().Range(0, 100)))
        {
            SetState(std::make_unique<AttackState>(*this, *enemy));
            return;
        }
    }
}

void PlayerAi::GetNearbyEnemies()
{
    // Cleared before the checks, so a bot without a grid has an empty list and not an old one.
    _nearbyEnemies.clear();
    Ostrik::Player* self = _player.Get();
    if (self == nullptr || _mapGrid == nullptr)
        return;
    // Takes characters of different kinds, so zombies are avoided too, although CheckEnemyPlayers
    // attacks only players.
    for (Character* unit : _mapGrid->GetObjects<Character>(*self, NearbyRange))
        if (unit != self)
            _nearbyEnemies.emplace_back(unit);
}

void PlayerAi::CheckStuck()
{
    const Engine::Vector3 at = Position();
    // Moving less than the stuck distance since the last check, a second ago, leads to a new path.
    // The random shift in TryShiftPosition can then give another waypoint. A bot resting at its
    // target passes through here as well.
    if ((at - _oldPositon).sqrMagnitude() < _stuckDistanceSqr)
        CalculatePath();
    _oldPositon = at;
}

void PlayerAi::Dash()
{
    // Drawn before looking for a dash control, so the call uses one random number either way and
    // the sequence for the other bots does not depend on it.
    const float roll = world().random().Range(0.0f, 1.0f);
    const float chance =
        dynamic_cast<AttackState*>(_currentState.get()) != nullptr ? _dashAttackUseChance : _dashUseChance;
    if (roll < chance && _controls.dash != nullptr)
        _controls.dash->Use();
}

void PlayerAi::ThrowGrenade()
{
    IBotGrenades* grenades = _controls.grenades;
    Ostrik::Player* self = _player.Get();
    if (grenades == nullptr || self == nullptr || grenades->Count() == 0 ||
        self->TargetController() == nullptr)
        return;
    Character* target = self->TargetController()->Target();
    if (target == nullptr)
        return;
    const Engine::Vector3 position = target->transform().position();
    if (Engine::Vector3::Distance(position, Position()) >= grenades->Range())
        return;
    // Against a player one lucky roll is enough. When the roll fails, or the target is not a
    // player, the crowd test below still decides.
    if (dynamic_cast<Ostrik::Player*>(target) != nullptr &&
        world().random().Range(0.0f, 1.0f) < _throwGrenadeChance)
    {
        grenades->ThrowPosition(position);
        return;
    }
    // Needs at least three colliders on the unit layers inside the blast radius, and the target's
    // own collider can be one of them.
    if (Engine::Physics::Of(world())
            .OverlapSphere(position, grenades->Radius(), _layers.UnitMask.value)
            .size() > 2)
        grenades->ThrowPosition(position);
}

// Keeps at most one damage modifier on the bot while it is out of view. Coming into view removes
// it. If the wave changes while it is still out of view, the old modifier is taken off and the new
// wave's value is added in the same call.
void PlayerAi::UpdateAiDamage()
{
    Ostrik::Player* self = _player.Get();
    const auto gd = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    if (self == nullptr || _br == nullptr || gd == nullptr)
        return;
    const int wave = _br->CurrentWave();
    const auto& settings = WaveSettings(*gd, wave);
    auto& multiplier = self->Stats()->CharacterDamageMultuplier;
    if (self->IsVisible())
    {
        if (_outsideCameraDamageMod != nullptr)
        {
            multiplier.RemovePercentMod(_outsideCameraDamageMod);
            _outsideCameraDamageMod = nullptr;
        }
        return;
    }
    if (_outsideCameraDamageMod != nullptr && _outsideCameraDamageModWave != wave)
    {
        multiplier.RemovePercentMod(_outsideCameraDamageMod);
        _outsideCameraDamageMod = nullptr;
    }
    if (_outsideCameraDamageMod != nullptr)
        return;
    // The returned pointer is the only way to remove this modifier again, and the wave is kept
    // beside it to notice when its value is out of date.
    _outsideCameraDamageMod =
        multiplier.AddPercentMod(static_cast<float>(settings.outsideCameraDamageMultiplier));
    _outsideCameraDamageModWave = wave;
}

// ---- weapons ----

void PlayerAi::OnWeaponChange(Weapon& weapon)
{
    WeaponController* weapons = _player.Get() != nullptr ? _player->WeaponController() : nullptr;
    if (weapons == nullptr)
        return;
    weapons->StartAttack();
    // While there is ammunition, a bot that ends up with a melee weapon goes back to its ranged
    // one. If that raises this handler again, the inner call sees a ranged weapon and does not
    // switch further.
    if (weapons->Ammo().Value() != 0 && dynamic_cast<MeleeWeapon*>(&weapon) != nullptr)
        weapons->SelectRangeWeapon();
    // From the weapon held once the switch back is done, not the one this call was for.
    _currentAvoidDistance = AvoidDistance(weapons->CurrentWeapon().get(), _maxAvoidDistance);
}

// ---- path and steering ----

void PlayerAi::SetTargetPosition(Engine::Vector3 position)
{
    _targetPosition = position;
    CalculatePath();
}

// Sets the next waypoint toward the target. The first corner is the start, so the second is where
// to go next; with fewer than two corners the old waypoint stays.
void PlayerAi::CalculatePath()
{
    if (_player.Get() == nullptr)
        return;
    const auto& nav = Engine::NavMesh::Of(world());
    nav.CalculatePath(Position(), _targetPosition, Engine::NavMesh::AllAreas, _path);
    const auto& corners = _path.corners();
    if (corners.size() < 2)
        return;
    Engine::Vector3 waypoint = corners[1];
    // With more than two corners the waypoint is just a turn on the way and may be moved aside.
    // With exactly two it is the end of the path and is kept exact.
    if (corners.size() > 2)
        waypoint = TryShiftPosition(waypoint);
    _tempPosition = waypoint;
}

// Looks for a point up to 5 units to each side of the corner, so that bots on the same route do
// not all run through one spot. After five failed tries the corner itself is used.
Engine::Vector3 PlayerAi::TryShiftPosition(Engine::Vector3 point)
{
    const auto& nav = Engine::NavMesh::Of(world());
    const Engine::Vector3 at = Position();
    for (int i = 0; i < ShiftTries; ++i)
    {
        const float a = world().random().Range(-ShiftReach, ShiftReach);
        const float b = world().random().Range(-ShiftReach, ShiftReach);
        const Engine::Vector3 candidate = point + Engine::Vector3(a, 0.0f, b);
        if (!IsFree(candidate))
            continue;
        Engine::NavMeshHit hit;
        // A raycast on the nav mesh returns true when something is in the way. The new point must
        // be in a straight line from the corner and, below, from the bot itself.
        if (nav.Raycast(point, candidate, hit, Engine::NavMesh::AllAreas))
            continue;
        if (nav.Raycast(at, candidate, hit, Engine::NavMesh::AllAreas))
            continue;
        return candidate;
    }
    return point;
}

void PlayerAi::FixedUpdate()
{
    if (!_initialized || _ended || _player.Get() == nullptr || _controls.movement == nullptr)
        return;
    IBotMovement& movement = *_controls.movement;
    const Engine::Vector3 at = Position();
    const float dt = time().fixedDeltaTime();

    // A standing bot has no direction to probe, so its wall push fades out.
    const Engine::Vector3 probe = movement.CurrentSpeed() != 0.0f ? movement.Dir() : Engine::Vector3::zero();
    Engine::Vector3 wallTarget;
    Engine::RaycastHit hit;
    if (!probe.IsZero() &&
        Engine::Physics::Of(world()).Raycast(at, probe, hit, _wallDetectDistance, _layers.Walls().value))
        wallTarget = hit.normal;
    // Moves part of the way toward the wall's normal on each step, so the push does not jump when
    // a wall comes into reach or leaves it. The clamp keeps a long step from overshooting.
    _wallAvoidanceVector = Engine::Vector3::Lerp(_wallAvoidanceVector, wallTarget,
                                                 std::clamp(dt * _wallAvoidanceSmoothness, 0.0f, 1.0f));

    // Reused between steps to save allocations. Units destroyed since the last refresh come
    // through as null, which UnitPush skips.
    _pushScratch.clear();
    for (const auto& ref : _nearbyEnemies)
        _pushScratch.push_back(ref.Get());
    _avoidanceVector = UnitPush(at, _pushScratch, _currentAvoidDistance);

    if (Engine::Vector3::Distance(at, _targetPosition) <= ArriveDistance)
    {
        // A bot at its target stands still, and the pushes are not applied there.
        movement.SetDir(Engine::Vector3::zero());
        return;
    }
    // Reaching the waypoint is what moves the bot on: the new path starts here, so its second
    // corner is the next turn.
    if (Engine::Vector3::Distance(at, _tempPosition) < ArriveDistance)
        CalculatePath();
    const Engine::Vector3 v = _tempPosition - at;
    const float turnRate = TurnRate(v.sqrMagnitude());
    // The angle is limited per step, 720 degrees a second being 14.4 degrees in a step of 0.02.
    // The infinite last argument leaves the length free, as it is normalised away below.
    Engine::Vector3 dir = Engine::Vector3::RotateTowards(
        movement.Dir(), v, turnRate * Engine::Mathf::Deg2Rad * dt, std::numeric_limits<float>::infinity());
    // Height is dropped before normalising, so a waypoint higher or lower does not shorten the
    // direction.
    dir.y = 0.0f;
    dir = dir.normalized();
    // A state can switch the pushes off, which lets the bot run straight at a unit it means to
    // reach.
    if (_currentState != nullptr && _currentState->AvoidEnemies)
        movement.SetDir(dir + _avoidanceVector * _avoidanceMultiplier +
                        _wallAvoidanceVector * _wallAvoidanceMultiplier);
    else
        movement.SetDir(dir);
}

void PlayerAi::Update()
{
    // States replaced or ended since the last frame are freed here, when none of their own calls
    // is still running.
    _retired.clear();
}

float PlayerAi::AgentRadius() const
{
    const Ostrik::Player* self = _player.Get();
    return self != nullptr && self->NavMeshAgent() != nullptr ? self->NavMeshAgent()->radius() : 0.5f;
}

Engine::Vector3 PlayerAi::Position() const
{
    const Ostrik::Player* self = _player.Get();
    return self != nullptr ? self->transform().position() : transform().position();
}

// ---- end ----

void PlayerAi::End()
{
    // Death and the end of the battle both lead here, so a second call has to do nothing.
    if (_ended)
        return;
    if (_currentState != nullptr)
    {
        _currentState->Stop();
        // The state is parked and not deleted, because End may have been called from inside one of
        // its handlers.
        _retired.push_back(std::move(_currentState));
    }
    _ended = true;
    StopAllRoutines();
    // Removes this component and leaves the player's object in place. The handlers are taken off
    // in OnDestroy.
    Engine::Destroy(this);
}

// Also covers a bot destroyed without End. After End the current state is already gone, so Stop is
// not called on it twice.
void PlayerAi::OnDestroy()
{
    _ended = true;
    if (_currentState != nullptr)
        _currentState->Stop();
    // The handlers capture this bot, so they must come off before it is gone. An id of 0 means the
    // handler was not added, and when the player itself no longer exists there is nothing to
    // remove them from.
    if (Ostrik::Player* self = _player.Get())
    {
        if (self->WeaponController() != nullptr && _weaponChange != 0)
            self->WeaponController()->OnWeaponChange.Remove(_weaponChange);
        if (_canAttack != 0)
            self->Stats()->IsCanAttack.OnValueChanged.Remove(_canAttack);
        if (_death != 0)
            self->OnDeath.Remove(_death);
    }
    if (_controls.level != nullptr && _bonuses != 0)
        _controls.level->OnBonusesAdded().Remove(_bonuses);
    // Ends the subscriptions to ammunition, the dead zone and the end of the battle, which capture
    // this bot too.
    _disposables.Dispose();
}

}  // namespace Ostrik::AI
