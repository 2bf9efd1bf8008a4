// Level-up bonuses: the pools, the seeded draw of the three cards with its exclusions, what each bonus
// does to the picking unit, and the service's checks of its pools.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/level_up_bonuses.h"
#include "game/battle/units/conditions.h"
#include "game/core/asset_loader.h"
#include "tests/game/battle/pickup_fixture.h"

namespace Ostrik::Tests
{
namespace
{

using K = LevelUpBonusKind;

// Member names of the weights, in the bonuses' building order.
const char* const kWeightNames[17] = {"AmmoChance",
                                      "ArmorPercentChance",
                                      "GrenadeChance",
                                      "RandomWeaponChance",
                                      "AttackSpeedChance",
                                      "CritChanceChance",
                                      "DamageChance",
                                      "DamageRedutionChance",
                                      "DamageToZombieChance",
                                      "DecelerationEnemyChance",
                                      "HealPerPlayerKillChance",
                                      "ExperienceChance",
                                      "RegenerationChance",
                                      "SpeedChance",
                                      "StunChance",
                                      "VampirismChance",
                                      "WeaponRangeChance"};

// Every weight 0 but the given ones.
std::string Weights(const std::map<K, int>& weights)
{
    // Every member starts with a comma because it follows the Id written in the return statement.
    std::string members;
    for (int i = 0; i < 17; ++i)
    {
        // The loop index serves both as the enum value and as the place in kWeightNames, so the
        // names must stand in the enum's order; swapping two would silently give each the other's
        // weight.
        const auto it = weights.find(static_cast<K>(i));
        // A kind that is not given is written as 0 rather than left out, so no weight from the
        // shipped data can slip into a test's pools.
        members += ", \"" + std::string(kWeightNames[i]) +
                   "\": " + std::to_string(it != weights.end() ? it->second : 0);
    }
    // The text is a fragment without the outer braces, so several fragments can be joined with
    // commas and handed to Rebuild.
    return R"("LevelUpBonusesChanceSettings": {"level_up_bonuses_chances": {"Id": "level_up_bonuses_chances")" +
           members + "}}";
}

std::string BonusValue(const std::string& type, const std::string& id, float value)
{
    // std::to_string writes six decimals, so a half such as 2.5 goes in as 2.500000 and stays an
    // exact half for the rounding test.
    return "\"" + type + "\": {\"" + id + "\": {\"Id\": \"" + id + "\", \"Value\": " + std::to_string(value) +
           "}}";
}

// Keeps one bonus service per test, built from whatever data is in place when it is first asked
// for. A test therefore calls Rebuild before Service or Bonus, or gets the fixture's data.
class BonusTest : public PickupFixture
{
protected:
    LevelUpBonusService& Service()
    {
        // Built on first use and not in the constructor, so a test can change the data, or start
        // capturing the log, before the service looks at its pools.
        if (!_service)
            _service.emplace(gameData, &rangeWeapons, world, layers);
        return *_service;
    }
    void Rebuild(const std::string& collections)
    {
        // Dropped before the data changes, so the next call to Service builds a new one from the
        // new data. Bonuses fetched earlier belong to the old service.
        _service.reset();
        UseData(collections);
    }
    // Relies on All holding the bonuses in enum order, which the pools test checks; at() throws if
    // the kind lies beyond the end.
    LevelUpBonusPtr Bonus(K kind) { return Service().All().at(static_cast<std::size_t>(kind)); }
    static std::vector<K> Kinds(const std::vector<LevelUpBonusPtr>& bonuses)
    {
        std::vector<K> kinds;
        for (const auto& b : bonuses)
            kinds.push_back(b->Kind());
        return kinds;
    }

private:
    // An optional, so that Rebuild can empty it. As a member of the derived class it is destroyed
    // before the fixture's own members, whose world and data it was built with.
    std::optional<LevelUpBonusService> _service;
};

TEST_F(BonusTest, PoolsFollowThePassiveMarkAndLeaveOutWeightsOfZeroOrLess)
{
    Rebuild(Weights({{K::AmmoBonus, 5},
                     {K::ArmorBonus, -3},
                     {K::GreanadeBonus, 2},
                     {K::SpeedBonus, 1},
                     {K::DamageBonus, 4},
                     {K::StunChanceBonus, 0}}));
    // All keeps every bonus whatever its weight; only the two pools leave some out.
    ASSERT_EQ(Service().All().size(), 17u);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(Service().All()[static_cast<std::size_t>(i)]->Kind(), static_cast<K>(i));
    // The pools keep the enum's order. Stun with 0, armour with -3 and every kind not given are
    // missing from both.
    EXPECT_EQ(Kinds(Service().PassiveBonuses()), (std::vector<K>{K::DamageBonus, K::SpeedBonus}));
    EXPECT_EQ(Kinds(Service().ConsumableBonuses()), (std::vector<K>{K::AmmoBonus, K::GreanadeBonus}));
    const LevelUpBonusPtr damage = Bonus(K::DamageBonus);
    EXPECT_EQ(damage->Name(), "Damage");
    EXPECT_FALSE(damage->IconAddress().empty());
    EXPECT_TRUE(damage->IsPassive());
    EXPECT_EQ(damage->Chance(), 4);
}

TEST_F(BonusTest, TheSecondCardIsAnotherPassiveAndTheDrawFollowsTheWeights)
{
    // Only two passives have a weight, so the first two cards must be these two in some order, and
    // the single consumable must always be the third.
    Rebuild(Weights({{K::AttackSpeedBonus, 10}, {K::SpeedBonus, 30}, {K::GreanadeBonus, 1}}));
    Player& player = Collector("P", {});
    std::map<K, int> first;
    for (int i = 0; i < 400; ++i)
    {
        const LevelUpBonusSet cards = Service().GetRandomBonuses(player);
        ASSERT_NE(cards[1], nullptr);
        EXPECT_NE(cards[0], cards[1]);
        EXPECT_EQ(cards[2]->Kind(), K::GreanadeBonus);
        ++first[cards[0]->Kind()];
    }
    // Speed should come first in 30 of 40 draws, so 400 draws give about 300. The standard
    // deviation is sqrt(400 * 0.75 * 0.25), about 8.7, so the margin of 40 is more than four of
    // them.
    EXPECT_NEAR(first[K::SpeedBonus], 300, 40);
    EXPECT_NEAR(first[K::AttackSpeedBonus], 100, 40);
}

TEST_F(BonusTest, AmmunitionNeedsAGunAndArmourRoomForMore)
{
    // Describes a unit by its gun and armour. The offered list must be in enum order, because it
    // is compared with the contents of a sorted set.
    struct Case
    {
        const char* what;
        bool gun;
        float maxArmor;
        int armor;
        std::vector<K> offered;  // every consumable card seen
    };
    const std::vector<Case> cases{
        {"gun, armour missing", true, 50, 10, {K::AmmoBonus, K::ArmorBonus, K::GreanadeBonus}},
        {"no gun", false, 50, 10, {K::ArmorBonus, K::GreanadeBonus}},
        {"full armour", true, 50, 50, {K::AmmoBonus, K::GreanadeBonus}},
        {"no armour to have counts as full", false, 0, 0, {K::GreanadeBonus}},
    };
    Rebuild(Weights({{K::AmmoBonus, 5},
                     {K::ArmorBonus, 5},
                     {K::GreanadeBonus, 5},
                     {K::SpeedBonus, 1},
                     {K::DamageBonus, 1}}));
    for (const Case& c : cases)
    {
        Player& player = MakePlayer(c.what, 100.0f, {}, c.maxArmor);
        player.Stats()->Armor().SetValue(c.armor);
        // The parts are fetched, changed in one place and set as a whole, so the unit keeps the
        // others it already has.
        Character::Parts parts = player.GetParts();
        auto* weapons = player.gameObject().AddComponent<WeaponController>();
        parts.weaponController = weapons;
        player.SetParts(parts);
        weapons->Init(player);
        if (c.gun)
            weapons->CollectWeapon(Range(WeaponId::M4A4));
        std::set<K> seen;
        // Passing false draws from the consumables. With three equal weights the chance of missing
        // one of them in 100 draws is about 3 * (2/3)^100, far too small to matter, so whatever
        // was not seen was excluded.
        for (int i = 0; i < 100; ++i)
            seen.insert(Service().GetRandomBonus(player, false)->Kind());
        EXPECT_EQ(std::vector<K>(seen.begin(), seen.end()), c.offered) << c.what;
    }
}

TEST_F(BonusTest, ShortPoolsAreReportedAndOfferFewerCards)
{
    Engine::ScopedLogCapture log;
    Rebuild(Weights({{K::SpeedBonus, 1}, {K::AmmoBonus, 1}}));
    // Called only to build the service, since the pools are checked at that moment. The log
    // capture has to be open already.
    Service();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    Player& player = Collector("P", {});
    // One passive, and the only consumable needs a gun.
    const LevelUpBonusSet cards = Service().GetRandomBonuses(player);
    EXPECT_EQ(cards[0]->Kind(), K::SpeedBonus);
    // With no second passive left the place stays null; the first card is not repeated. Code that
    // shows the cards must therefore expect empty places.
    EXPECT_EQ(cards[1], nullptr);
    EXPECT_EQ(cards[2], nullptr);
    try
    {
        // Asked for a single bonus, the service throws when nothing can be drawn, whereas the draw
        // of three above leaves a null.
        Service().GetRandomBonus(player, false);
        FAIL() << "an empty pool";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "Bonus not found");
    }
}

TEST_F(BonusTest, StatBonusesMultiplyTheirStatPickAfterPick)
{
    using Stat = CharacterParameter CharacterStats::*;
    // One row per bonus. The pointer to member lets a single loop read a different stat for each
    // row, and base is that stat's value before any pick.
    struct Case
    {
        K kind;
        const char* document;
        const char* id;
        Stat stat;
        float base;  // the fake hero moves at 10
    };
    const std::vector<Case> cases{
        {K::AttackSpeedBonus, "AttackSpeedLevelUpBonus", "bonus_attackspeed",
         &CharacterStats::AttackSpeedMultiplier, 1},
        {K::CritChanceBonus, "CritChanceLevelUpBonus", "bonus_critchance",
         &CharacterStats::CritChanceMultiplier, 1},
        {K::DamageBonus, "DamageLevelUpBonus", "bonus_damage", &CharacterStats::CharacterDamageMultuplier, 1},
        {K::DamageReductionBonus, "DamageReductionLevelUpBonus", "bonus_damagereduction",
         &CharacterStats::ReductionRecievedDamagePercent, 0},
        {K::DamageToZombieBonus, "DamageToZombieLevelUpBonus", "bonus_damagetozombie",
         &CharacterStats::DamageZombieMultuplier, 1},
        {K::DecelerationEnemyBonus, "DecelerationEnemyLevelUpBonus", "bonus_decelerationenemy",
         &CharacterStats::DecelerationEnemyMultiplier, 0},
        {K::RecievedExpBonus, "ExperienceLevelUpBonus", "bonus_experience",
         &CharacterStats::ExperienceMultiplier, 1},
        {K::SpeedBonus, "SpeedLevelUpBonus", "bonus_speed", &CharacterStats::MoveSpeed, 10},
        {K::WeaponRangeBonus, "WeaponRangeLevelUpBonus", "bonus_weaponrange",
         &CharacterStats::AttackRangeMultiplier, 1},
    };
    std::string values;
    for (const Case& c : cases)
        values += (values.empty() ? "" : ",") + BonusValue(c.document, c.id, 10);
    Rebuild(values);
    for (const Case& c : cases)
    {
        Player& player = MakePlayer("P", 100.0f);
        // Two picks must compound: a speed of 10 goes to 11 and then to 12.1, where adding the
        // percentages would give 12. A stat whose base is 0 is expected to stay at 0, since the
        // picks multiply it.
        Bonus(c.kind)->Activate(player);
        Bonus(c.kind)->Activate(player);
        EXPECT_FLOAT_EQ((player.Stats()->*c.stat).Value(), c.base * 1.1f * 1.1f) << c.document;
    }
    Player& player = MakePlayer("Damage", 100.0f);
    Bonus(K::DamageBonus)->Activate(player);
    Bonus(K::DamageBonus)->Activate(player);
    // The expected value is written out here and does not use the formula of the loop.
    EXPECT_FLOAT_EQ(player.Stats()->CharacterDamageMultuplier.Value(), 1.21f);
}

TEST_F(BonusTest, WholePointBonusesRoundHalvesToEven)
{
    struct Case
    {
        float value;
        int points;
    };
    // 2.5 tells this rounding from rounding halves up, which would give 3, and 3.5 tells it from
    // cutting off the fraction, which would also give 3.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{1.4f, 1}})
    {
        // The values are part of the data the service is built from, so each case needs a rebuild
        // before its bonuses are fetched.
        Rebuild(BonusValue("HealPerPlayerKillLevelUpBonus", "bonus_healperkill", c.value) + "," +
                BonusValue("VampirismLevelUpBonus", "bonus_vampirism", c.value));
        Player& player = MakePlayer("P", 100.0f);
        Bonus(K::HealPerPlayerKillBonus)->Activate(player);
        Bonus(K::VampirismBonus)->Activate(player);
        EXPECT_EQ(player.Stats()->PercentHealPerPlayerKill, c.points) << c.value;
        EXPECT_EQ(player.Stats()->VampirismPercent, c.points) << c.value;
    }
}

TEST_F(BonusTest, ConsumableAndConditionBonusesActOnTheUnit)
{
    Player& player = Collector("P", {});
    const auto& grenades = *player.GetComponent<GrenadesController>();
    const auto gun = Range(WeaponId::M4A4);
    player.WeaponController()->CollectWeapon(gun);
    // Read before the pick and compared as a difference, so the rounds the gun came with do not
    // count.
    const int ammo = player.WeaponController()->Ammo().Value();

    Bonus(K::AmmoBonus)->Activate(player);
    EXPECT_EQ(player.WeaponController()->Ammo().Value() - ammo, gun->Data().initialAmmo);
    Bonus(K::ArmorBonus)->Activate(player);
    EXPECT_EQ(player.Stats()->Armor().Value(), 25);  // 50 % of 50
    Bonus(K::GreanadeBonus)->Activate(player);
    // The shipped bonus: three of the shipped grenade.
    ASSERT_NE(grenades.SelectedGrenade(), nullptr);
    EXPECT_EQ(grenades.SelectedGrenade()->Id, "GRENADE");
    EXPECT_EQ(grenades.Count().Value(), 3);

    // Two picks of the regeneration merge into one condition with both shares.
    Bonus(K::RegenerationBonus)->Activate(player);
    Bonus(K::RegenerationBonus)->Activate(player);
    // As with the regeneration, a second pick must not leave a second condition on the unit.
    Bonus(K::StunChanceBonus)->Activate(player);
    Bonus(K::StunChanceBonus)->Activate(player);
    int regenerations = 0, stuns = 0;
    for (const auto& condition : player.Conditions())
    {
        if (auto* regeneration = dynamic_cast<RegenerationBuff*>(condition.get()))
        {
            ++regenerations;
            // Each pick brings 0.02, so the one merged condition holds 0.04.
            EXPECT_FLOAT_EQ(regeneration->BuffValue(), 0.04f);
        }
        stuns += dynamic_cast<StunChanceCondition*>(condition.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(regenerations, 1);
    EXPECT_EQ(stuns, 1);
    // The stun chance is carried by the condition alone; the stat of the same name stays
    // untouched.
    EXPECT_EQ(player.Stats()->StunChance.Value(), 0.0f);
}

TEST_F(BonusTest, TheRandomWeaponIsNeverOneTheUnitHolds)
{
    const std::string held = EnumExtensions::GameDataId(WeaponId::M4A4);
    const std::string other = EnumExtensions::GameDataId(WeaponId::AXE);
    // The shipped list gives way to two settings: the held gun (heavy) and an axe.
    std::string weapons;
    // The test's data is laid over the shipped data, so an entry has to be named with null to take
    // it out; leaving it unmentioned would keep it in the draw.
    for (const auto& setting : ShippedGameData()->RandomWeaponLevelUpBonus().weapons)
        if (setting->id != held && setting->id != other)
            weapons += "\"" + setting->id.value_or("") + "\": null, ";
    // The held gun weighs 100 against 1 for the axe. If held weapons were not excluded, almost
    // every draw would give the gun, so ten axes in a row can only come from the exclusion.
    Rebuild(
        R"("RandomWeaponLevelUpBonus": {"bonus_randomweapon": {"Id": "bonus_randomweapon", "Weapons": {)" +
        weapons + "\"" + held + R"(": {"Id": ")" + held + R"(", "Chance": 100, "RangeWeapon": {"Id": ")" +
        held + R"("}, "MeleeWeapon": null}, ")" + other + R"(": {"Id": ")" + other +
        R"(", "Chance": 1, "MeleeWeapon": {"Id": ")" + other + R"("}, "RangeWeapon": null}}}})");
    // Confirms that the nulls removed the shipped weapons; one left behind could be drawn below.
    ASSERT_EQ(data->RandomWeaponLevelUpBonus().weapons.Count(), 2);
    for (int i = 0; i < 10; ++i)
    {
        // A new unit each round, because after the pick this one holds the axe too and both
        // weapons would be excluded.
        Player& player = Collector("P" + std::to_string(i), {});
        player.WeaponController()->CollectWeapon(Range(WeaponId::M4A4));
        Bonus(K::RandomWeaponBonus)->Activate(player);
        ASSERT_NE(player.WeaponController()->MeleeWeapon().Value(), nullptr);
        EXPECT_EQ(player.WeaponController()->MeleeWeapon().Value()->Id, other);
        // The axe fills the melee slot and must leave the gun in its own.
        EXPECT_EQ(player.WeaponController()->RangeWeapon().Value()->Id, held);
    }
}

TEST_F(BonusTest, TheStunEffectIsLoadedOnceAndLetGoOnceAtDispose)
{
    const Data::VfxPrefab* vfx = data->StunChanceLevelUpBonus().StunVfx();
    ASSERT_NE(vfx, nullptr);
    const std::string address = vfx->address.value_or("");
    // Building the service is what loads the effect, so the use is counted before any bonus is
    // picked.
    Service();
    EXPECT_EQ(AssetLoader::UsesCount(world, address), 1);
    Player& player = MakePlayer("P", 100.0f);
    Bonus(K::StunChanceBonus)->Activate(player);
    Bonus(K::StunChanceBonus)->Activate(player);
    // The picks share the service's one use. If each took its own, a single release at dispose
    // would leave the effect loaded.
    EXPECT_EQ(AssetLoader::UsesCount(world, address), 1);
    Service().Dispose();
    // A second call must release nothing more, or the count would be off for other users of the
    // same effect.
    Service().Dispose();
    EXPECT_EQ(AssetLoader::UsesCount(world, address), 0);
}

}  // namespace
}  // namespace Ostrik::Tests
