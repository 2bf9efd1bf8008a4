#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/unit_services.h"
#include "game/core/shared/death_info.h"

namespace Engine
{
class Transform;
}

namespace Ostrik
{

class BattleRoyaleZone;
class CollectableFactory;
class Player;

// Sits on every player: when the player dies it throws a few pickups around the body, each kind
// (a held weapon, ammunition, grenades, health, armour) at most once; packs grow with the zone's wave.
class DeathLootSpawner final : public Engine::Component
{
public:
    // The loot's kinds, in the order their weights are laid out.
    enum class Kind : int
    {
        Weapon = 0,
        Ammo = 1,
        Grenade = 2,
        Health = 3,
        Armor = 4,
    };
    // How far the search for one free spot widens (0.5 a try from 3) before it gives up.
    static constexpr int MaxSpotAttempts = 64;

    // The zone is null in a battle without one.
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                   CollectableFactory* collectableFactory, Engine::Transform* spawnParent, Layers layers,
                   BattleRoyaleZone* battleRoyale);

    void Start() override;
    void OnDestroy() override;
    void OnDeath(const DeathInfo& info);

private:
    std::vector<Engine::Vector3> FindSpots(Engine::Vector3 body, int count);
    bool IsFree(Engine::Vector3 candidate, const std::vector<Engine::Vector3>& spots);
    void DropKind(Kind kind, Engine::Vector3 body, Engine::Vector3 spot);

    Engine::Ref<Player> _player;
    Engine::Ref<BattleRoyaleZone> _br;
    bool _hasZone = false;
    Layers _layers;
    Engine::Transform* _spawnParent = nullptr;
    std::shared_ptr<const IGameDataSource> _gameDataService;
    CollectableFactory* _collectableFactory = nullptr;
    Engine::EventConnection _deathConnection = 0;
};

}  // namespace Ostrik
