// Death loot on the battle-royale arena: how many pickups and of which kinds, the held weapon, packs
// that grow with the zone, and the spots they land on.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/death_loot_spawner.h"
#include "tests/game/battle/pickup_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// The tests fill this by position, so the order of the fields is part of its use. {100, 3, 10, 0,
// 0, 0, 0} sets the drop chance, the limit and then the five weights, while {100, 10} leaves every
// weight at its default of 10.
struct LootWeights
{
    int dropChance = 100;
    int maxObjects = 5;
    int weapon = 10, ammo = 10, grenade = 10, health = 10, armor = 10;
};

// Returns a section without enclosing braces, so a caller can append further sections after it, as
// the wave test does with a string that starts with a comma.
std::string LootData(const LootWeights& w)
{
    auto n = [](int v) { return std::to_string(v); };
    return "\"DeathLootSettings\": {\"death_loot\": {\"Id\": \"death_loot\", \"ObjectDropChance\": " +
           n(w.dropChance) + ", \"MaxObjects\": " + n(w.maxObjects) + ", \"WeaponChance\": " + n(w.weapon) +
           ", \"AmmoChance\": " + n(w.ammo) + ", \"GrenadeChance\": " + n(w.grenade) +
           ", \"HealthChance\": " + n(w.health) + ", \"ArmorChance\": " + n(w.armor) + "}}";
}

// Open ground of the arena, away from its walls.
constexpr Engine::Vector3 kOpen{0, 0, 20};

// A test calls UseData first, then repeats Die, Dropped and Clear. All drops hang under
// lootParent, so counting its children finds the loot and nothing else in the scene.
class DeathLootTest : public PickupFixture
{
protected:
    DeathLootTest()
    {
        ArenaBuilder::Build(scene,
                            ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json"));
        lootParent = &scene.CreateGameObject("Collectables")->transform();
    }

    // A player that dies at once where it stands, holding the given weapons.
    void Die(Engine::Vector3 at, bool range, bool melee, BattleRoyaleZone* zone = nullptr)
    {
        Player& player = Spawn("Dead", at);
        player.GetComponent<DeathLootSpawner>()->Construct(gameData, &Factory(), lootParent, layers, zone);
        if (range)
            player.WeaponController()->CollectWeapon(Range(WeaponId::M4A4));
        if (melee)
            player.WeaponController()->CollectWeapon(Melee(WeaponId::AXE));
        // The weapons get a frame before the fatal hit, and the hit gets a frame after it. The
        // tests read Dropped right after Die, so the loot has to exist by then.
        runner.RunFrames(1);
        player.GetDamage(DamageInfo(1000000, false, at, nullptr, nullptr));
        runner.RunFrames(1);
    }

    struct Loot
    {
        std::vector<std::string> kinds;  // "Weapon" or the consumable type's name
        std::vector<Collectable*> pickups;
    };
    // Only the kinds are sorted, so that they compare with a list whatever the drop order. An
    // index into kinds therefore does not match the same index into pickups. The pointers hold
    // until Clear.
    Loot Dropped() const
    {
        Loot loot;
        for (auto* pickup : lootParent->GetComponentsInChildren<Collectable>(true))
        {
            loot.pickups.push_back(pickup);
            // Whatever is not a consumable counts as a weapon here.
            if (auto* consumable = dynamic_cast<ConsumablesCollectable*>(pickup))
                loot.kinds.push_back(Data::EnumToString(consumable->Type()));
            else
                loot.kinds.push_back("Weapon");
        }
        std::sort(loot.kinds.begin(), loot.kinds.end());
        return loot;
    }
    void Clear()
    {
        // The loop runs over a copied list, so destroying objects does not disturb it. The frame
        // afterwards lets the removal finish before the next case counts its drops.
        for (Collectable* pickup : Dropped().pickups)
            Engine::Destroy(&pickup->gameObject());
        runner.RunFrames(1);
    }

    Engine::Transform* lootParent = nullptr;
};

TEST_F(DeathLootTest, EachKindDropsAtMostOnceAndOnlyWhatCanDrop)
{
    struct Case
    {
        const char* what;
        LootWeights weights;
        bool range, melee;
        std::vector<std::string> kinds;
    };
    // Expected kinds are in alphabetical order, as Dropped sorts them. A limit of 10 over five
    // kinds must give five pickups, which shows that no kind repeats. In the fourth case only
    // grenade and armor have weight, so a limit of 5 still gives two.
    const std::vector<Case> cases{
        {"everything, more drops than kinds",
         {100, 10},
         true,
         true,
         {"Ammo", "Armor", "Grenade", "Health", "Weapon"}},
        {"bare hands drop no weapon", {100, 10}, false, false, {"Ammo", "Armor", "Grenade", "Health"}},
        {"only the weapon kind, bare hands: nothing", {100, 3, 10, 0, 0, 0, 0}, false, false, {}},
        {"weights of 0 never drop", {100, 5, 0, 0, 5, 0, 5}, true, false, {"Armor", "Grenade"}},
        {"no drop chance", {0, 5}, true, true, {}},
    };
    for (const Case& c : cases)
    {
        UseData(LootData(c.weights));
        Die(kOpen, c.range, c.melee);
        EXPECT_EQ(Dropped().kinds, c.kinds) << c.what;
        Clear();
    }
}

TEST_F(DeathLootTest, AHolderOfBothWeaponsDropsEitherAndANewOneOfItsKind)
{
    // One drop with weight on weapons alone, so each death leaves exactly one weapon.
    UseData(LootData({100, 1, 10, 0, 0, 0, 0}));
    std::map<std::string, int> dropped;
    for (int i = 0; i < 40; ++i)
    {
        Die(kOpen, true, true);
        const Loot loot = Dropped();
        ASSERT_EQ(loot.pickups.size(), 1u);
        // The cast to a reference throws if the pickup is not a weapon. The Id is read before
        // Clear destroys the pickup that was asked for it.
        const auto& weapon = dynamic_cast<WeaponCollectable&>(*loot.pickups[0]).Weapon();
        ++dropped[weapon->Id];
        Clear();
    }
    // The size is checked before the lookups below, because operator[] would add a missing weapon
    // to the map. With an even choice each weapon is expected 20 times in 40, so a minimum of 10
    // leaves room for chance.
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_GE(dropped[EnumExtensions::GameDataId(WeaponId::M4A4)], 10);
    EXPECT_GE(dropped[EnumExtensions::GameDataId(WeaponId::AXE)], 10);
}

TEST_F(DeathLootTest, PacksGrowWithTheZonesWave)
{
    // Only grenades and health have weight and the limit is 2, so each death drops one pack of
    // both kinds.
    UseData(LootData({100, 2, 0, 0, 10, 10, 0}) +
            R"(, "BattleRoyaleConfig": {"battle_royale": {"Id": "battle_royale",
        "Waves": {"zone_wave_3": null, "zone_wave_4": null, "zone_wave_5": null}, "StartDelay": 0,
        "WavesInterval": 0, "DisabledTime": 0, "DamageToPlayers": 0, "DamageToZombies": 0}})");
    const auto& settings = data->DeathLootSettings();
    Engine::GameObject* object = scene.CreateGameObject("Zone");
    auto* decal = object->AddComponent<Engine::DecalProjector>();
    decal->SetSize({500, 1, 500});
    auto* zone = object->AddComponent<BattleRoyaleZone>();
    zone->DecalProjector = decal;
    zone->Construct(gameData, &grid, layers, nullptr);

    struct Case
    {
        BattleRoyaleZone* zone;
        int wave;
        int grenades, health;
    };
    // Rows must go up in wave: they share one zone, which is never set back. The row without a
    // zone expects the same small packs as wave 0.
    const std::vector<Case> cases{
        {nullptr, 0, settings.smallGrenadePackSize, settings.smallHealthPackSize},
        {zone, 0, settings.smallGrenadePackSize, settings.smallHealthPackSize},
        {zone, 1, settings.mediumGrenadePackSize, settings.mediumHealthPackSize},
        {zone, 2, settings.bigGrenadePackSize, settings.bigHealthPackSize},
    };
    zone->Init();
    for (const Case& c : cases)
    {
        ASSERT_TRUE(runner.RunUntil([&] { return zone->CurrentWave() >= c.wave; }, 50 * 200));
        Die(kOpen, false, false, c.zone);
        // A kind that did not drop reads as 0 from the map and so fails against a positive pack
        // size.
        std::map<ConsumableType, int> values;
        for (Collectable* pickup : Dropped().pickups)
        {
            auto& consumable = dynamic_cast<ConsumablesCollectable&>(*pickup);
            values[consumable.Type()] = consumable.Value();
        }
        EXPECT_EQ(values[ConsumableType::Grenade], c.grenades) << c.wave;
        EXPECT_EQ(values[ConsumableType::Health], c.health) << c.wave;
        Clear();
    }
}

TEST_F(DeathLootTest, PickupsLandApartAndClearOfWalls)
{
    UseData(LootData({100, 5}));
    // Against the arena's north wall (its inner face at z = 248) and on open ground.
    for (const Engine::Vector3 body : {Engine::Vector3{0, 0, 246.5f}, kOpen, Engine::Vector3{-100, 0, -20}})
    {
        // The first body is 248 - 246.5 = 1.5 units from the wall, which leaves little room on
        // that side.
        Die(body, true, true);
        Seconds(1.0);  // the drops land
        const Loot loot = Dropped();
        ASSERT_EQ(loot.pickups.size(), 5u);
        for (std::size_t i = 0; i < loot.pickups.size(); ++i)
        {
            const Engine::Vector3 at = loot.pickups[i]->transform().position();
            EXPECT_FALSE(Engine::Physics::Of(world).CheckSphere(at, 0.5f, layers.Walls().value)) << at.z;
            EXPECT_TRUE(loot.pickups[i]->GetSettings().collider->enabled());
            // Starting at i + 1 compares each pair once, ten pairs for five pickups.
            for (std::size_t j = i + 1; j < loot.pickups.size(); ++j)
                EXPECT_GT(Engine::Vector3::Distance(at, loot.pickups[j]->transform().position()), 2.0f);
        }
        Clear();
    }
}

TEST_F(DeathLootTest, NoFreeGroundAroundTheBodyDropsNothingAndEnds)
{
    UseData(LootData({100, 5}));
    Die({5000, 0, 5000}, true, true);  // far off the navigation mesh
    // These settings give five pickups on open ground, so the empty result comes from the place.
    // That Die returned at all shows the search for a spot gives up.
    EXPECT_TRUE(Dropped().pickups.empty());
}

}  // namespace
}  // namespace Ostrik::Tests
