// Pickup spawners: what they lay when the battle is prepared, refreshes after each shrink, the user's
// player nearby, and the choice of one layout.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/spawner.h"
#include "tests/game/battle/pickup_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// One wave's settings, filled by position in the cases below, so the order of the fields matters.
// {100, 0, 1, 0, 1, 0, 0} reads as refresh 100, weapon 0, consumable 1, health 0, ammo 1, grenades
// 0, armor 0, with `axe` left at its default of 1. Untouched defaults lay a health pickup and
// renew it at every shrink.
struct WaveWeights
{
    int refresh = 100;
    int weapon = 0;
    int consumable = 1;
    int health = 1, ammo = 0, grenades = 0, armor = 0;
    int axe = 1;  // the one weapon entry's weight
};

// The wave's id also prefixes the ids nested in it: "w0" gives "w0_w", "w0_axe" and "w0_c". The
// fixed amounts 77, 2 and 15 are the ones the preparation test expects back, so they change
// together.
std::string WaveJson(const std::string& id, const WaveWeights& w)
{
    auto n = [](int v) { return std::to_string(v); };
    return "\"" + id + "\": {\"Id\": \"" + id + "\", \"RefreshChance\": " + n(w.refresh) +
           ", \"WeaponChance\": " + n(w.weapon) + ", \"WeaponsSettings\": {\"Id\": \"" + id +
           "_w\", \"Weapons\": [{\"Id\": \"" + id + "_axe\", \"Chance\": " + n(w.axe) +
           ", \"MeleeWeapon\": {\"Id\": \"" + EnumExtensions::GameDataId(WeaponId::AXE) +
           "\"}}]}, \"ConsumableChance\": " + n(w.consumable) + ", \"ConsumablesSettings\": {\"Id\": \"" +
           id + "_c\", \"HealthChance\": " + n(w.health) +
           ", \"HealthCount\": 77, \"AmmoChance\": " + n(w.ammo) + ", \"GreandesChance\": " + n(w.grenades) +
           ", \"GrenadesCount\": 2, \"GrenadeType\": {\"Id\": \"GRENADE\"}, \"ArmorChance\": " + n(w.armor) +
           ", \"ArmorPercent\": 15}}";
}

// The Beginner spawner with the given waves in place of the shipped ones.
std::string SpawnerData(const std::vector<WaveWeights>& waves)
{
    // The new waves use other keys, w0, w1 and so on, and do not overwrite the shipped ones.
    // Setting the five shipped keys to null is what takes those out.
    std::string list =
        "\"beginner_wave_0\": null, \"beginner_wave_1\": null, \"beginner_wave_2\": null, "
        "\"beginner_wave_3\": null, \"beginner_wave_4\": null";
    for (std::size_t i = 0; i < waves.size(); ++i)
        list += ", " + WaveJson("w" + std::to_string(i), waves[i]);
    return "\"Spawner\": {\"Beginner\": {\"Id\": \"Beginner\", \"Waves\": {" + list + "}}}";
}

// Holds the zone and the preparation signal that the spawners made here listen to. A test makes
// its spawners, calls Prepare once, then calls Shrink for each wave it wants.
class SpawnerTest : public PickupFixture
{
protected:
    SpawnerTest()
    {
        Engine::GameObject* object = scene.CreateGameObject("Zone");
        zone = object->AddComponent<BattleRoyaleZone>();
    }

    Spawner& MakeSpawner(Engine::Vector3 at, Engine::Transform* parent = nullptr)
    {
        Engine::GameObject* object = scene.CreateGameObject("Spawner", parent);
        object->transform().SetPosition(at);
        auto* spawner = object->AddComponent<Spawner>();
        Spawner::Services services;
        services.gameData = gameData;
        services.mapGrid = &grid;
        services.collectableFactory = &Factory();
        services.battleRoyale = zone;
        // The member is read at each call, so a test may set `ourPlayer` after making the spawner.
        services.ourPlayer = [this] { return ourPlayer; };
        services.battlePrepared = prepared;
        spawner->Construct(services);
        return *spawner;
    }
    // The order matters: a spawner has to be started before the signal is sent, and what it lays
    // needs a frame of its own.
    void Prepare()
    {
        runner.RunFrames(1);  // the spawners start
        prepared.OnNext(Engine::Unit{});
        runner.RunFrames(1);  // the pickups start
    }
    // Raises the zone's event by hand, so no test waits for a real shrink. `wave` counts into the
    // settings: preparation uses entry 0, so the first shrink is 1.
    void Shrink(int wave)
    {
        zone->OnNextWaveStarted.Invoke(wave);
        runner.RunFrames(1);
    }

    BattleRoyaleZone* zone = nullptr;
    // While this is null, no player holds up a refresh.
    const Player* ourPlayer = nullptr;
    Engine::Subject<Engine::Unit> prepared;
};

TEST_F(SpawnerTest, PreparationLaysOnePickupByTheWeights)
{
    struct Case
    {
        const char* what;
        WaveWeights weights;
        std::optional<ConsumableType> consumable;  // none: a weapon, or nothing
        int value;
        bool weapon;
    };
    // The ammunition row expects 0 because WaveJson writes an amount for health, grenades and
    // armour but none for ammo. In the weapon rows the consumable weight is 0, so the health
    // weight of 1 beside it has no effect.
    const std::vector<Case> cases{
        {"health", {100, 0, 1, 1, 0, 0, 0}, ConsumableType::Health, 77, false},
        {"ammunition", {100, 0, 1, 0, 1, 0, 0}, ConsumableType::Ammo, 0, false},
        {"grenades", {100, 0, 1, 0, 0, 1, 0}, ConsumableType::Grenade, 2, false},
        {"armour", {100, 0, 1, 0, 0, 0, 1}, ConsumableType::Armor, 15, false},
        {"all consumable weights 0: armour", {100, 0, 1, 0, 0, 0, 0}, ConsumableType::Armor, 15, false},
        {"weapon", {100, 1, 0, 1, 0, 0, 0, 1}, std::nullopt, 0, true},
        {"weapon weights all 0: nothing", {100, 1, 0, 1, 0, 0, 0, 0}, std::nullopt, 0, false},
    };
    for (const Case& c : cases)
    {
        // The data comes first, since MakeSpawner hands over `gameData` as it is at that moment.
        UseData(SpawnerData({c.weights}));
        Spawner& spawner = MakeSpawner({60, 0, 60});
        Prepare();
        Collectable* pickup = spawner.CurrentCollectable();
        if (c.consumable)
        {
            auto* consumable = dynamic_cast<ConsumablesCollectable*>(pickup);
            ASSERT_NE(consumable, nullptr) << c.what;
            EXPECT_EQ(consumable->Type(), *c.consumable) << c.what;
            EXPECT_EQ(consumable->Value(), c.value) << c.what;
        }
        else if (c.weapon)
        {
            auto* weapon = dynamic_cast<WeaponCollectable*>(pickup);
            ASSERT_NE(weapon, nullptr) << c.what;
            EXPECT_EQ(weapon->Weapon()->Id, EnumExtensions::GameDataId(WeaponId::AXE));
        }
        else
            EXPECT_EQ(pickup, nullptr) << c.what;
        EXPECT_EQ(grid.Collectables().size(), pickup != nullptr ? 1u : 0u) << c.what;
        if (pickup != nullptr)
        {
            EXPECT_EQ(pickup->transform().position(), (Engine::Vector3{60, 0, 60}));
            Engine::Destroy(&pickup->gameObject());
        }
        Engine::Destroy(&spawner.gameObject());
        // The next case expects at most one pickup on the grid, so this one's objects must be gone
        // before it begins.
        runner.RunFrames(1);
    }
}

TEST_F(SpawnerTest, AShrinkRefreshesOnlyBelowTheRefreshChance)
{
    struct Case
    {
        int refresh;
        // The ends are exact for chances of 100 and 0. For 50 the mean is 20 of 40 with a standard
        // deviation of about 3.2, so 10 to 30 leaves roughly three deviations on each side.
        int min, max;  // replacements in 40 shrinks
    };
    for (const Case c : {Case{100, 40, 40}, Case{0, 0, 0}, Case{50, 10, 30}})
    {
        WaveWeights w;
        w.refresh = c.refresh;
        // Entry 0 serves the preparation and entries 1 to 40 the shrinks, hence 41.
        UseData(SpawnerData(std::vector<WaveWeights>(41, w)));
        Spawner& spawner = MakeSpawner({60, 0, 60});
        Prepare();
        int replaced = 0;
        for (int wave = 1; wave <= 40; ++wave)
        {
            // The reference turns false once its pickup is destroyed, which is how a replacement
            // is told from a pickup that stayed. Comparing plain addresses could miss one if the
            // memory were used again.
            const Engine::Ref<Collectable> before(spawner.CurrentCollectable());
            ASSERT_TRUE(before);
            Shrink(wave);
            replaced += before ? 0 : 1;
        }
        EXPECT_GE(replaced, c.min) << c.refresh;
        EXPECT_LE(replaced, c.max) << c.refresh;
        EXPECT_EQ(grid.Collectables().size(), 1u);
        Engine::Destroy(&spawner.gameObject());
        // Still reads the spawner, so it has to come before the frame that carries out the
        // destruction.
        Engine::Destroy(&spawner.CurrentCollectable()->gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(SpawnerTest, ATakenPickupIsForgottenAndRenewedLaterAndWavesBeyondTheSettingsChangeNothing)
{
    UseData(SpawnerData({WaveWeights{}, WaveWeights{}}));
    Spawner& spawner = MakeSpawner({60, 0, 60});
    Prepare();
    Collector("Taker", {60, 0, 60});
    ASSERT_TRUE(runner.RunUntil([&] { return spawner.CurrentCollectable() == nullptr; }, 100));
    // Shows that an emptied spot stays empty by itself; only a shrink fills it again.
    Seconds(1.0);
    EXPECT_TRUE(grid.Collectables().empty());

    // The wave without settings goes first, while the spot is empty, so that a pickup laid by
    // mistake would show. Wave 1 then proves that the spawner still works.
    Shrink(2);  // beyond the two settings
    EXPECT_EQ(spawner.CurrentCollectable(), nullptr);
    Shrink(1);
    ASSERT_NE(spawner.CurrentCollectable(), nullptr);
    EXPECT_EQ(grid.Collectables().size(), 1u);
}

// Cells decide, not distance. With 50-wide cells from -250, 145 falls in cell 7, next to the
// spawner's 6, and 160 in cell 8. The player at (145, 145) is about 120 away and blocks the
// refresh, while the one at (160, 60) is only 100 away and does not.
TEST_F(SpawnerTest, TheUsersPlayerInTheBlockOfCellsAroundBlocksTheRefresh)
{
    struct Case
    {
        const char* what;
        Engine::Vector3 player;
        bool refreshed;
    };
    // The spawner's cell is (6, 6), 50 wide from -250: x and z from 50 to 100.
    const std::vector<Case> cases{
        {"next to it", {62, 0, 60}, false},
        {"far, but in a neighbouring cell", {145, 0, 145}, false},
        {"two cells away", {160, 0, 60}, true},
    };
    for (const Case& c : cases)
    {
        UseData(SpawnerData({WaveWeights{}, WaveWeights{}}));
        Spawner& spawner = MakeSpawner({60, 0, 60});
        Player& user = Spawn("User", c.player);
        ourPlayer = &user;
        Prepare();
        // Preparation must lay a pickup even with the user close by: an empty reference here would
        // read as a refresh and fail the first two cases.
        const Engine::Ref<Collectable> before(spawner.CurrentCollectable());
        Shrink(1);
        EXPECT_EQ(!before.Get(), c.refreshed) << c.what;
        Engine::Destroy(&spawner.gameObject());
        Engine::Destroy(&user.gameObject());
        Engine::Destroy(&spawner.CurrentCollectable()->gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(SpawnerTest, OneLayoutIsKeptAtRandomAndOnlyItsSpawnersLayPickups)
{
    UseData(SpawnerData({WaveWeights{}}));
    std::set<int> kept;
    for (std::uint32_t seed = 1; seed <= 8; ++seed)
    {
        // A fixed seed for each round makes the choice of layout the same on every run of the
        // test.
        world.random().InitState(seed);
        // Set up as the scene holds it: values in place before the object wakes.
        Engine::GameObject* root = scene.CreateGameObject("Spawners");
        root->SetActive(false);
        std::vector<Engine::GameObject*> layouts;
        for (int k = 0; k < 3; ++k)
        {
            Engine::GameObject* layout =
                scene.CreateGameObject("Layout" + std::to_string(k), &root->transform());
            layouts.push_back(layout);
            // Each layout gets two spawners, at x -200, -140 or -80. One layout kept therefore
            // means 2 pickups on the grid, where all three would give 6.
            MakeSpawner({-200.0f + 60.0f * static_cast<float>(k), 0, 10}, &layout->transform());
            MakeSpawner({-200.0f + 60.0f * static_cast<float>(k), 0, 40}, &layout->transform());
        }
        root->AddComponent<SpawnersController>()->SpawnersVariants = layouts;
        root->SetActive(true);
        Prepare();
        int active = 0;
        for (int k = 0; k < 3; ++k)
            if (layouts[static_cast<std::size_t>(k)]->activeSelf())
            {
                ++active;
                kept.insert(k);
            }
        EXPECT_EQ(active, 1);
        EXPECT_EQ(grid.Collectables().size(), 2u);
        for (Collectable* pickup : grid.Collectables())
            Engine::Destroy(&pickup->gameObject());
        Engine::Destroy(root);
        runner.RunFrames(1);
    }
    // A choice that ignored the random state would keep the same layout for all eight seeds.
    EXPECT_GT(kept.size(), 1u);
}

}  // namespace
}  // namespace Ostrik::Tests
