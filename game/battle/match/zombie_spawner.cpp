/*
 * Runs two chains of one-shot timers from the battle's start: one spawns zombies, the other now
 * and then raises _isHolding, which makes the first skip its spawns. Each step looks up the
 * current wave's settings afresh, so a change of zone wave takes effect at the next step. A spawn
 * picks a living player as anchor and tries random points on a circle around them. Initialize only
 * subscribes; the start message sets the settings that the other methods need, and Dispose ends
 * both chains.
 */
#include "game/battle/match/zombie_spawner.h"

#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/rx/frame_timers.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/units/unit_services.h"
#include "game/battle/units/zombie.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

ZombieSpawner::ZombieSpawner(Engine::World& world, MapGridService& mapGridService,
                             std::shared_ptr<const IGameDataSource> gameDataService,
                             const IZoneView* battleRoyaleZone, Layers layers,
                             const IOurPlayer& userPlayerHandler, IZombieFactory& zombieFactory,
                             const IEndBattleObserver* endBattleObserver)
    : _world(world),
      _gameDataService(std::move(gameDataService)),
      _mapGridService(mapGridService),
      _battleRoyaleZone(battleRoyaleZone),
      _layers(layers),
      _battlePlayers(userPlayerHandler),
      _zombieFactory(zombieFactory),
      _endBattleObserver(endBattleObserver)
{
}

ZombieSpawner::~ZombieSpawner()
{
    // The timer and message callbacks capture this, so none may outlive the object.
    Dispose();
}

void ZombieSpawner::Initialize()
{
    Engine::MessageBroker::Of(_world)
        .Receive<BattleStartedMessage>()
        .Subscribe([this](const BattleStartedMessage&) { Start(); })
        .AddTo(_disposable);
    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnBattleFinish()
            .Subscribe([this](Engine::Unit) { Dispose(); })
            .AddTo(_disposable);
}

void ZombieSpawner::Dispose()
{
    _disposable.Dispose();
    _spawnTimer.Dispose();
    _holdTimer.Dispose();
}

void ZombieSpawner::Start()
{
    // If the battle finished before the start message came, the subscriptions are already disposed
    // and no timer may begin.
    if (_disposable.IsDisposed())
        return;
    _spawnData = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    if (_spawnData == nullptr)
        throw Engine::InvalidOperationException(
            "The zombie spawner needs the game data when the battle starts");
    // This raw pointer points into the data that _spawnData holds, so the two must be replaced
    // together.
    _spawnSettings = &_spawnData->ZombieSpawner();
    if (_spawnSettings->wavesSettings.Count() == 0)
        throw Engine::InvalidOperationException("The zombie spawner's settings hold no wave");
    const auto delay = static_cast<float>(_spawnSettings->initialDelay);
    After(_spawnTimer, delay, [this] { SpawnStep(); });
    // The hold chain waits the initial delay and then one check interval. With a delay of 10 s and
    // an interval of 5 s, zombies first spawn at 10 s and the first hold roll comes at 15 s.
    After(_holdTimer, delay,
          [this] { After(_holdTimer, CurrentWaveSettings().holdCheckInterval, [this] { HoldCheck(); }); });
}

const Data::ZombieSpawnerWaveSettings& ZombieSpawner::CurrentWaveSettings() const
{
    if (_spawnSettings == nullptr)
        throw Engine::InvalidOperationException("The zombie spawner has not started");
    const auto& waves = _spawnSettings->wavesSettings;
    const int wave = _battleRoyaleZone != nullptr ? _battleRoyaleZone->CurrentWave() : 0;
    return WaveEntry(waves, wave);
}

// Each chain passes its own slot, so rescheduling one leaves the other's pending timer alone.
void ZombieSpawner::After(Engine::Disposable& slot, float seconds, std::function<void()> next)
{
    // A one-shot timer keeps ticking until disposed: end the one that just fired.
    slot.Dispose();
    slot = Engine::Rx::Timer(_world, seconds).Subscribe([next = std::move(next)](std::int64_t) { next(); });
}

void ZombieSpawner::SpawnStep()
{
    const auto& settings = CurrentWaveSettings();
    // A hold skips the zombies but not the rescheduling below, so spawning resumes at the first
    // regular step after the hold ends.
    if (!_isHolding)
    {
        // Range leaves out its upper bound, hence the + 1: a minimum of 2 and a maximum of 4 give
        // 2, 3 or 4.
        const int count = _world.random().Range(settings.minZombiesCount, settings.maxZombiesCount + 1);
        for (int i = 0; i < count; ++i)
            SpawnZombie();
    }
    After(_spawnTimer, settings.spawnInterval, [this] { SpawnStep(); });
}

void ZombieSpawner::HoldCheck()
{
    const auto& settings = CurrentWaveSettings();
    // The roll is 0 to 99, which makes holdChance a percentage: at 30, rolls 0 to 29 start a hold;
    // at 0 none does.
    if (_world.random().Range(0, 100) < settings.holdChance)
    {
        _isHolding = true;
        After(_holdTimer, settings.holdTime,
              [this]
              {
                  _isHolding = false;
                  // The settings are looked up again because the zone may have reached another
                  // wave during the hold.
                  After(_holdTimer, CurrentWaveSettings().holdCheckInterval, [this] { HoldCheck(); });
              });
        return;
    }
    After(_holdTimer, settings.holdCheckInterval, [this] { HoldCheck(); });
}

// The user's player is chosen by a percentage roll while alive. Otherwise the pick is uniform
// among the other living players, so with none of those left a failed roll yields null and nothing
// spawns.
Player* ZombieSpawner::ChooseAnchor()
{
    Player* ours = _battlePlayers.OurPlayer();
    if (ours != nullptr && !ours->IsDied() &&
        _world.random().Range(0, 100) < CurrentWaveSettings().nearPlayerSpawnChance)
        return ours;
    std::vector<Player*> others;
    for (Player* player : _mapGridService.Players())
        if (player != ours && !player->IsDied())
            others.push_back(player);
    if (others.empty())
        return nullptr;
    return others[static_cast<std::size_t>(_world.random().Range(0, static_cast<int>(others.size())))];
}

Zombie* ZombieSpawner::SpawnZombie()
{
    Player* anchor = ChooseAnchor();
    if (anchor == nullptr)
        return nullptr;
    auto& physics = Engine::Physics::Of(_world);
    const auto& nav = Engine::NavMesh::Of(_world);
    const Engine::Vector3 center = anchor->transform().position();
    for (int attempt = 0; attempt < PlacementAttempts; ++attempt)
    {
        const float a = _world.random().Range(-1.0f, 1.0f);
        const float b = _world.random().Range(-1.0f, 1.0f);
        // Normalizing leaves only the direction, so the candidate lies _spawnRange from the
        // anchor, at the anchor's height.
        const Engine::Vector3 candidate = center + Engine::Vector3(a, 0.0f, b).normalized() * _spawnRange;
        if (physics.CheckSphere(candidate, 1.0f, _layers.Walls().value))
            continue;
        Engine::NavMeshHit hit;
        // The spot must have walkable mesh within 0.1 units; the candidate itself, not the sampled
        // hit, is used as the position.
        if (!nav.SamplePosition(candidate, hit, 0.1f, Engine::NavMesh::AllAreas))
            continue;
        // A point around another player can still fall near the user's, so anything within 49
        // units is refused. The one unit of slack keeps rounding from refusing points placed 50
        // units around the user's own player.
        if (Engine::Vector3::Distance(candidate, _battlePlayers.OurPlayerPosition()) <= _spawnRange - 1.0f)
            continue;
        Zombie* zombie = _zombieFactory.Create(candidate);
        // A factory that returns null ends the search; only unsuitable spots are retried.
        if (zombie == nullptr)
            return nullptr;
        if (AI::ZombieAi* ai = zombie->AI())
            ai->Init(*zombie, AI::ZombieAiState::Attack);
        return zombie;
    }
    return nullptr;
}

}  // namespace Ostrik
