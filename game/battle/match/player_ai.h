#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_types.h"
#include "engine/rx/disposable.h"
#include "game/battle/match/ai_services.h"
#include "game/battle/match/ai_state.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/range_weapon.h"

namespace Ostrik
{
namespace Data
{
class AiWaveSettings;
}
class Character;
class Collectable;
class IEndBattleObserver;
class IGameDataSource;
class MapGridService;
class Weapon;
}  // namespace Ostrik

namespace Ostrik::AI
{

class AiGlobalService;

// Drives a bot in place of the user's input: a small state machine looked at on timers, steering
// along a navigation path every physics step, pushed off nearby units and walls, shooting whatever
// its target controller picks, with grenades, dashes and bonus choices drawn at random.
class PlayerAi : public Engine::Component
{
public:
    // The zone may be null (a battle without one).
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService, const MapGridService* mapGrid,
                   const RangeWeapon::Factory* rangeWeaponFactory, Layers layers, AiGlobalService* aiGlobal,
                   const IEndBattleObserver* endBattleObserver, const IZoneView* br);
    // The parts of the player it drives; set before the component starts.
    // `parts` (what the controls point into) are kept as long as the AI.
    void SetControls(BotControls controls, std::shared_ptr<void> parts = nullptr)
    {
        _controls = controls;
        _controlParts = std::move(parts);
    }

    void Init();
    void UpdateBehaviour();
    void SetState(std::unique_ptr<AiState> state);
    void SetTargetPosition(Engine::Vector3 position);
    void CalculatePath();

    Ostrik::Player* Player() const { return _player.Get(); }
    void SetPlayer(Ostrik::Player* player) { _player = player; }
    const BotControls& Controls() const noexcept { return _controls; }
    AiState* CurrentState() const noexcept { return _currentState.get(); }
    bool Initialized() const noexcept { return _initialized; }
    Engine::Vector3 TargetPosition() const noexcept { return _targetPosition; }
    Engine::Vector3 TempPosition() const noexcept { return _tempPosition; }
    float CurrentAvoidDistance() const noexcept { return _currentAvoidDistance; }
    Engine::Vector3 AvoidanceVector() const noexcept { return _avoidanceVector; }
    const std::vector<Engine::Ref<Character>>& NearbyEnemies() const noexcept { return _nearbyEnemies; }
    const IZoneView* Zone() const noexcept { return _br; }
    const AiGlobalService* AiGlobal() const noexcept { return _aiGlobal; }
    bool HasOutsideCameraMod() const noexcept { return _outsideCameraDamageMod != nullptr; }

    // The wave settings in force: the zone's current wave, the last entry beyond the list.
    static const Data::AiWaveSettings& WaveSettings(const Data::GameData& gd, int wave);
    // Degrees per second the bot turns at when its waypoint is this far (squared) away.
    static float TurnRate(float sqrDistance);
    // The push away from the units within `avoidDistance`: dead ones do not push.
    static Engine::Vector3 UnitPush(Engine::Vector3 at, std::span<Character* const> units,
                                    float avoidDistance);
    // The radius within which other units push a bot holding `weapon` (range weapons by their reach).
    static float AvoidDistance(const Weapon* weapon, float maxAvoidDistance);
    // Whether a bot with these weapons goes for the pickup.
    static bool Wants(const Collectable& pickup, const Weapon* rangeWeapon, const Weapon* meleeWeapon);

    // Timed behaviours; the timers call them, tests may too.
    void CheckBehaviour();
    void GetNearbyEnemies();
    void CheckEnemyPlayers();
    void CheckStuck();
    void Dash();
    void ThrowGrenade();
    void UpdateAiDamage();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float MaxAvoidDistance = 20.0f;

private:
    friend class AttackState;
    friend class CollectState;
    friend class MoveState;
    friend class MoveToZoneState;

    void OnWeaponChange(Weapon& weapon);
    void BackIntoZone();
    bool IsFree(Engine::Vector3 point) const;
    Engine::Vector3 RandomPointAround(Engine::Vector3 center, float r);
    Engine::Vector3 TryShiftPosition(Engine::Vector3 point);
    float AgentRadius() const;
    Engine::Vector3 Position() const;
    void End();

    Engine::Ref<Ostrik::Player> _player;
    Engine::NavMeshPath _path;
    std::unique_ptr<AiState> _currentState;
    std::vector<std::unique_ptr<AiState>> _retired;
    Engine::Vector3 _targetPosition;
    Engine::Vector3 _tempPosition;
    float _maxAvoidDistance = MaxAvoidDistance;
    float _avoidanceMultiplier = 1.1f;
    float _currentAvoidDistance = MaxAvoidDistance;
    Engine::Vector3 _avoidanceVector;
    float _wallAvoidanceMultiplier = 0.3f;
    float _wallDetectDistance = 7.0f;
    float _wallAvoidanceSmoothness = 1.0f;
    Engine::Vector3 _wallAvoidanceVector;
    float _enemyPlayerAttackDistanceSqr = 8000.0f;
    float _stuckDistanceSqr = 64.0f;
    Engine::Vector3 _oldPositon;
    float _throwGrenadeChance = 0.5f;
    float _dashUseChance = 0.1f;
    float _dashAttackUseChance = 0.5f;
    std::vector<Engine::Ref<Character>> _nearbyEnemies;
    std::vector<Character*> _pushScratch;
    bool _initialized = false;
    bool _ended = false;

    std::shared_ptr<const IGameDataSource> _gameDataService;
    const MapGridService* _mapGrid = nullptr;
    const RangeWeapon::Factory* _rangeWeaponFactory = nullptr;
    Layers _layers;
    AiGlobalService* _aiGlobal = nullptr;
    const IEndBattleObserver* _endBattleObserver = nullptr;
    const IZoneView* _br = nullptr;
    BotControls _controls;
    std::shared_ptr<void> _controlParts;

    ParameterModPtr _outsideCameraDamageMod;
    int _outsideCameraDamageModWave = 0;

    Engine::EventConnection _weaponChange = 0;
    Engine::EventConnection _canAttack = 0;
    Engine::EventConnection _bonuses = 0;
    Engine::EventConnection _death = 0;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik::AI
