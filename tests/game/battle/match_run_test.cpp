// A headless battle-royale run on the shipped arena and data: the zone shrinks through all its waves on
// the virtual clock while the pickup spawners lay their pickups, players take them, and a death drops
// its loot.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/spawner.h"
#include "game/core/shared/broker_messages.h"
#include "tests/game/battle/pickup_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class MatchRunTest : public PickupFixture
{
protected:
    MatchRunTest() : arena(ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json"))
    {
        ArenaBuilder::Build(scene, arena);
        pickupsParent = &scene.CreateGameObject("Collectables")->transform();
        zone =
            scene.Instantiate(*templates.Find("Prefabs/BattleRoyaleZone"))->GetComponent<BattleRoyaleZone>();
        zone->Construct(gameData, &grid, layers, &endBattle);
    }

    std::vector<Collectable*> Pickups() const
    {
        return pickupsParent->GetComponentsInChildren<Collectable>(true);
    }

    ArenaData arena;
    Engine::Transform* pickupsParent = nullptr;
    BattleRoyaleZone* zone = nullptr;
    Engine::Subject<Engine::Unit> prepared;
    const Player* ourPlayer = nullptr;
};

TEST_F(MatchRunTest, TheZoneShrinksThroughItsWavesWhilePickupsAreLaidTakenAndDropped)
{
    Spawner::Services services;
    services.gameData = gameData;
    services.mapGrid = &grid;
    services.collectableFactory = &Factory();
    services.spawnParent = pickupsParent;
    services.battleRoyale = zone;
    services.ourPlayer = [this] { return ourPlayer; };
    services.battlePrepared = prepared;
    SpawnersController& spawners = SpawnersController::Create(scene, arena.pickupSpawnerPoints, services);
    runner.RunFrames(1);

    // The user lands on the first pickup point; a bot stands on the open ground.
    const PickupSpawnerPoint& first = arena.pickupSpawnerPoints.front();
    Player& user = Collector("User", {first.position.x, 0, first.position.y});
    user.SetAsOwnPlayer();
    ourPlayer = &user;
    Player& bot = Collector("Bot", {0, 0, 20});
    bot.GetComponent<DeathLootSpawner>()->Construct(gameData, &Factory(), pickupsParent, layers, zone);
    bot.WeaponController()->CollectWeapon(Range(WeaponId::M4A4));
    prepared.OnNext(Engine::Unit{});
    runner.RunFrames(1);
    const std::size_t laid = spawners.gameObject().GetComponentsInChildren<Spawner>().size();
    EXPECT_EQ(laid, arena.pickupSpawnerPoints.size());
    EXPECT_EQ(Pickups().size(), laid);

    // The user takes the pickup it stands on.
    int collected = 0;
    user.GetComponent<CollectablesController>()->OnCollected += [&] { ++collected; };
    Seconds(3.0);
    EXPECT_EQ(collected, 1);

    // The battle starts; the bot dies before the first shrink and drops its loot around it.
    Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
    bot.GetDamage(DamageInfo(1000000, false, {}, nullptr, nullptr));
    runner.RunFrames(1);
    EXPECT_GE(Pickups().size(), laid - 1 + 1);
    int zoneHits = 0;
    // Where the zone last hurt the user: its body is removed once the zone has killed it.
    Engine::Vector3 hurtAt = user.transform().position();
    user.OnGetDamage += [&](Character& unit, const DamageInfo& info)
    {
        if (info.Source() != zone->DamageSource())
            return;
        ++zoneHits;
        hurtAt = unit.transform().position();
    };

    std::vector<int> waves;
    std::vector<float> radii;
    zone->OnNextWaveStarted += [&](int wave)
    {
        waves.push_back(wave);
        radii.push_back(zone->TargetRadius());
    };
    const auto& config = data->BattleRoyaleConfig();
    ASSERT_TRUE(runner.RunUntil([&] { return zone->CurrentWave() == config.waves.Count(); }, 50 * 400));
    std::vector<int> expectedWaves;
    for (int i = 1; i <= config.waves.Count(); ++i)
        expectedWaves.push_back(i);
    EXPECT_EQ(waves, expectedWaves);
    for (std::size_t i = 1; i < radii.size(); ++i)
        EXPECT_LT(radii[i], radii[i - 1]);
    // The user, far off the last circle, has been hurt by the zone.
    EXPECT_TRUE(zone->IsOutside(hurtAt));
    EXPECT_GT(zoneHits, 0);
    EXPECT_FALSE(Pickups().empty());
}

}  // namespace
}  // namespace Ostrik::Tests
