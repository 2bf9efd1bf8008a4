#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/random.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "game/battle/match/arena.h"
#include "game/battle/units/unit_services.h"
#include "game/data/id_enums.h"

namespace Engine
{
class Scene;
class Transform;
}  // namespace Engine

namespace Ostrik
{

namespace Data
{
class ConsumableSpawn;
class SpawnerWaveSettings;
class WeaponsSpawn;
}  // namespace Data

class BattleRoyaleZone;
class Collectable;
class CollectableFactory;
class ConsumablesCollectable;
class MapGridService;
class Player;
class WeaponCollectable;

// A fixed pickup point of the battle-royale scene. It lays one pickup when the battle is prepared,
// by the weights of its spawner document, and after each shrink of the zone may replace it (or
// renew a taken one) while the user's player is not within the block of cells around it.
class Spawner final : public Engine::Component
{
public:
    // The range of the map grid query for the user's player before a replacement.
    static constexpr float MIN_RANGE_TO_UPDATE = 30.0f;

    SpawnerId SpawnerKind = SpawnerId::Beginner;

    struct Services
    {
        std::shared_ptr<const IGameDataSource> gameData;
        MapGridService* mapGrid = nullptr;
        CollectableFactory* collectableFactory = nullptr;
        Engine::Transform* spawnParent = nullptr;  // the scene's pickups parent
        BattleRoyaleZone* battleRoyale = nullptr;
        // The user's player, null before it is made.
        std::function<const Player*()> ourPlayer;
        // Raised once when the user's drop point is fixed.
        Engine::Observable<Engine::Unit> battlePrepared{[](Engine::Subscriber<Engine::Unit>)
                                                        { return Engine::Disposable(); }};
    };
    void Construct(Services services) { _services = std::move(services); }

    // The pickup this spawner made that still lies on the ground, or null.
    Collectable* CurrentCollectable() const { return _currentCollectable.Get(); }

    // A spawner document without waves is an ArgumentException.
    void OnGamePrepared();
    void Spawn(const Data::SpawnerWaveSettings& waveSettings);
    void Instance_OnWaveNextStarted(int waveNumber);

    // The weighted fills, shared with the death loot; false when the weights chose nothing.
    static bool SetWeapon(Engine::Random& random, const Data::WeaponsSpawn& weaponSpawn,
                          WeaponCollectable& collectable);
    static void SetConsumable(Engine::Random& random, const Data::ConsumableSpawn& consumableSpawn,
                              ConsumablesCollectable& collectable);

    void Start() override;
    void OnDestroy() override;

private:
    void CurrentCollectable_OnCollect() { _currentCollectable = nullptr; }

    std::vector<const Data::SpawnerWaveSettings*> _waveSettings;
    Engine::Ref<Collectable> _currentCollectable;
    Services _services;
    Engine::Ref<BattleRoyaleZone> _zone;
    Engine::EventConnection _waveConnection = 0;
    Engine::Disposables _disposables;
};

// Keeps one of the scene's spawner layouts, drawn at random, and switches the others off before any
// spawner starts.
class SpawnersController final : public Engine::Component
{
public:
    std::vector<Engine::GameObject*> SpawnersVariants;

    // The arena's pickup points as one layout of spawners, each made with the services; a point
    // naming no spawner kind is an ArgumentException.
    static SpawnersController& Create(Engine::Scene& scene, const std::vector<PickupSpawnerPoint>& points,
                                      const Spawner::Services& services);

    void Awake() override;
};

}  // namespace Ostrik
