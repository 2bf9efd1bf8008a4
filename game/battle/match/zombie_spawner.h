#pragma once

#include <functional>
#include <memory>

#include "engine/di/lifecycle.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "game/battle/match/ai_services.h"
#include "game/battle/units/layers.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

namespace Data
{
class GameData;
class ZombieSpawner;
class ZombieSpawnerWaveSettings;
}  // namespace Data

class IEndBattleObserver;
class IGameDataSource;
class MapGridService;

// Keeps zombies coming in a battle-royale match: from the battle's start until its finish, a
// random number of them every few seconds, far from the user's player, with holds now and then.
class ZombieSpawner final : public Engine::IInitializable, public Engine::IDisposable
{
public:
    static constexpr float SpawnRange = 50.0f;
    static constexpr int PlacementAttempts = 10;

    // The zone may be null (a battle without one plays its first wave for ever).
    ZombieSpawner(Engine::World& world, MapGridService& mapGridService,
                  std::shared_ptr<const IGameDataSource> gameDataService, const IZoneView* battleRoyaleZone,
                  Layers layers, const IOurPlayer& userPlayerHandler, IZombieFactory& zombieFactory,
                  const IEndBattleObserver* endBattleObserver);
    ~ZombieSpawner() override;
    ZombieSpawner(const ZombieSpawner&) = delete;
    ZombieSpawner& operator=(const ZombieSpawner&) = delete;

    void Initialize() override;
    void Dispose() override;

    bool IsHolding() const noexcept { return _isHolding; }
    // One zombie near a chosen player; null when no player qualifies or no spot was free.
    Zombie* SpawnZombie();
    // The settings of the zone's current wave, the last one beyond the list.
    const Data::ZombieSpawnerWaveSettings& CurrentWaveSettings() const;

private:
    void Start();
    void SpawnStep();
    void HoldCheck();
    void After(Engine::Disposable& slot, float seconds, std::function<void()> next);
    Player* ChooseAnchor();

    Engine::Disposables _disposable;
    Engine::World& _world;
    std::shared_ptr<const IGameDataSource> _gameDataService;
    MapGridService& _mapGridService;
    const IZoneView* _battleRoyaleZone;
    Layers _layers;
    const IOurPlayer& _battlePlayers;
    IZombieFactory& _zombieFactory;
    const IEndBattleObserver* _endBattleObserver;
    const Data::ZombieSpawner* _spawnSettings = nullptr;
    std::shared_ptr<const Data::GameData> _spawnData;  // keeps the settings alive
    float _spawnRange = SpawnRange;
    bool _isHolding = false;
    Engine::Disposable _spawnTimer;
    Engine::Disposable _holdTimer;
};

}  // namespace Ostrik
