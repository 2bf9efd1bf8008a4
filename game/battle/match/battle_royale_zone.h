#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/exceptions.h"
#include "engine/di/lifecycle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/unit_services.h"
#include "game/core/shared/death_info.h"

namespace Engine
{
class DecalProjector;
class Material;
}  // namespace Engine

namespace Ostrik
{

namespace Data
{
class BattleRoyaleConfig;
class BattleRoyaleWave;
}  // namespace Data

class MapGridService;

// Zone settings that cannot give a working schedule: radii that grow, negative times, a damage
// interval that is not above 0.
class ZoneConfigurationException : public Engine::ArgumentException
{
public:
    using Engine::ArgumentException::ArgumentException;
};

// The battle-royale safe circle. After the battle starts it runs the waves of the game data: announce
// the next circle, count down, pause, shrink onto it. A damage tick hurts every unit outside the
// current circle by a share of its maximum health.
//
// Zone coordinates: the point v is the world point (-2 R v.x, 0, -2 R v.y), R the full radius (half
// the decal's width); the zone's shader takes centres so and radii as fractions of R.
class BattleRoyaleZone final : public Engine::Component,
                               public IDamageSource,
                               public Engine::Injectable<BattleRoyaleZone>
{
public:
    // What deaths by the zone name as their source; it outlives the zone with the death records.
    class Source final : public IDamageSource
    {
    public:
        Engine::SpritePtr GrayscaleIcon() const override { return icon; }
        Engine::SpritePtr icon;
    };

    // Scene content.
    std::vector<std::shared_ptr<Engine::Material>> BrMaterials;
    Engine::DecalProjector* DecalProjector = nullptr;
    float MapWidth = 0.0f;

    // Seconds left, and whether the circle is shrinking.
    Engine::Event<int, bool> OnTimerUpdate;
    Engine::Event<> OnTimerDisable;
    Engine::Event<int> OnNextWaveStarted;
    Engine::Event<> OnZoneMovingStarted;
    Engine::Event<> OnZoneMovingFinished;

    void Construct(std::shared_ptr<const IGameDataSource> gameDataService, MapGridService* mapGrid,
                   Layers layers, const IEndBattleObserver* endBattleObserver);

    // Once per battle, on the battle's start. A configuration that cannot work is a
    // ZoneConfigurationException before anything starts.
    void Init();
    static void Validate(const Data::BattleRoyaleConfig& config, float maxRadius);

    int CurrentWave() const noexcept { return _currentWave; }
    // World units.
    float TargetRadius() const noexcept { return _targetRadius; }
    float CurrentRadius() const noexcept { return _currentRadius * _maxRadius; }
    Engine::Vector3 TargetCenter() const { return ToWorld(_targetCenter); }
    Engine::Vector3 CurrentCenter() const { return ToWorld(_currentCenter); }
    // Strictly beyond the current circle; before the first shrink nothing is.
    bool IsOutside(Engine::Vector3 position) const;
    // Wave i's centre, zone coordinates (after Init).
    const std::vector<Engine::Vector2>& ZonesPositions() const noexcept { return _zonesPositions; }

    Engine::SpritePtr GrayscaleIcon() const override { return _source->icon; }
    const std::shared_ptr<Source>& DamageSource() const noexcept { return _source; }
    // Releases the kill-feed icon; once.
    void Dispose();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Vector3 ToWorld(Engine::Vector2 v) const;
    void ResetMaterials();
    void SetMaterials(const char* property, float value);
    void SetMaterials(const char* property, Engine::Vector2 offset);
    void GeneratePositions();
    bool CheckPositionAvailability(Engine::Vector2 v);
    void OnGameFinished();
    void DamageTick();
    void DamageUnits(float radius, float percent, bool players);
    float DecalWidth() const;

    Engine::Routine BRLoop();
    Engine::Routine MoveRadius(float time);
    Engine::Routine BrDamage();

    std::vector<const Data::BattleRoyaleWave*> _waves;
    int _wavesInterval = 0;
    int _disabledTime = 0;
    int _startDelay = 0;
    float _zoneDamageToPlayer = 0.0f;
    float _zoneDamageToZombie = 0.0f;
    float _zoneDamageInterval = 0.0f;
    std::vector<Engine::Vector2> _zonesPositions;
    float _maxRadius = 0.0f;
    float _oldRadius = 0.0f;
    // A fraction of _maxRadius; unbounded until the first shrink.
    float _currentRadius = std::numeric_limits<float>::max();
    Engine::Vector2 _targetCenter;
    Engine::Vector2 _oldCenter;
    Engine::Vector2 _currentCenter;
    std::string _killfeedIconAddress;
    bool _iconReleased = false;
    int _currentWave = 0;
    float _targetRadius = 0.0f;
    std::shared_ptr<Source> _source = std::make_shared<Source>();

    Engine::RoutineHandle _loopRoutine;
    Engine::RoutineHandle _damageRoutine;
    Engine::RoutineHandle _shrinkRoutine;

    std::shared_ptr<const IGameDataSource> _gameDataService;
    MapGridService* _mapGrid = nullptr;
    Layers _layers;
    const IEndBattleObserver* _endBattleObserver = nullptr;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
