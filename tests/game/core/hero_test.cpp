/*
 * Pins down how a hero's stats, costs, rarity and passives follow from its level and the game
 * data. Tests build a hero from a backend record through a factory, read the derived values, and
 * in several cases push a new record through Update and read them again. The level decides the
 * rarity, the rarity unlocks passives, and levels listed in a record take precedence over that
 * unlocking. An activated passive calls back into a target, which FakeTarget turns into strings
 * that can be compared. Many cases lie outside the data's range, since a record's levels are held
 * to its ends.
 */
#include "game/core/meta/hero.h"
#include "engine/core/debug.h"
#include "game/data/id_enums.h"

#include "tests/game/core/core_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Ostrik;
using OstrikTest::GameDataFromJson;
using OstrikTest::HeroesJson;

// With no passives given, their levels are left to the unlocking by rarity.
API::HeroDto Record(const std::string& id, int level, std::vector<API::PassiveDataDto> passives = {})
{
    API::HeroDto record(id, level, 0, false);
    record.passivesUpgrades = std::move(passives);
    return record;
}

class HeroTest : public ::testing::Test
{
protected:
    std::shared_ptr<Hero> Make(const API::HeroDto& record) { return heroes.Create(record, nullptr); }
    std::shared_ptr<Hero> Make(const std::string& id, int level) { return Make(Record(id, level)); }

    // The order of these three members matters: source reads data through this whenever it is
    // called, and heroes is built from source.
    std::shared_ptr<const Data::GameData> data = GameDataFromJson(HeroesJson);
    GameDataSource source = [this] { return data; };
    Hero::Factory heroes{source, HeroPassive::Factory(source)};
};

TEST(HeroStatsTest, ShippedHeroesAreBitExactInSinglePrecision)
{
    const auto data = OstrikTest::ShippedGameData();
    const GameDataSource source = [data] { return data; };
    const Hero::Factory factory(source, HeroPassive::Factory(source));
    // Worked out apart from the game, one single-precision rounding per product and sum.
    struct Case
    {
        const char* hero;
        int level;
        float health, damage, speed;
    };
    // Hexadecimal literals name a float exactly. For the first hero, health is 1000 at level 1,
    // 1300 at level 7 and 1950 at level 20, that is 50 for each level gained.
    const Case cases[] = {
        {"06cbf763a3765bd405000098", 1, 0x1.f4p+9f, 0x1p+0f, 0x1.8p+3f},
        {"06cbf763a3765bd405000098", 7, 0x1.45p+10f, 0x1.3d70a4p+0f, 0x1.970a3ep+3f},
        {"06cbf763a3765bd405000098", 20, 0x1.e78p+10f, 0x1.c28f5cp+0f, 0x1.c8f5c2p+3f},
        {"0ecbf763a3765bd406000098", 1, 0x1.c2p+9f, 0x1.266666p+0f, 0x1.8p+3f},
        {"0ecbf763a3765bd406000098", 7, 0x1.248p+10f, 0x1.6d0e56p+0f, 0x1.970a3ep+3f},
        {"0ecbf763a3765bd406000098", 20, 0x1.b6cp+10f, 0x1.03126ep+1f, 0x1.c8f5c2p+3f},
        {"18cbf763a3765bd407000098", 7, 0x1.554p+10f, 0x1.4d4fdep+0f, 0x1.82b02p+3f},
        {"18cbf763a3765bd407000098", 20, 0x1.ffep+10f, 0x1.d91684p+0f, 0x1.b21cacp+3f},
    };
    for (const Case& c : cases)
    {
        const auto hero = factory.Create(API::HeroDto(c.hero, c.level, 0, false), nullptr);
        // EXPECT_EQ is used because EXPECT_FLOAT_EQ accepts a few units in the last place, which
        // would hide a changed order of products and sums.
        EXPECT_EQ(hero->Health().Value(), c.health) << c.hero << " at " << c.level;
        EXPECT_EQ(hero->DamageMultiplier().Value(), c.damage) << c.hero << " at " << c.level;
        EXPECT_EQ(hero->Speed().Value(), c.speed) << c.hero << " at " << c.level;
    }
}

TEST_F(HeroTest, RarityFollowsTheLevelThresholds)
{
    struct Case
    {
        int level;
        Rarity rarity;
        int nextRarityLevel;
        bool rarityUpgradeLevel;
    };
    // The thresholds are Rare 2, Epic 3, Legendary 5 and Chromatic 6. At level 3 the next
    // threshold is 5, so one more level does not raise the rarity and the flag is false; at level
    // 4 it is true. At the top the next rarity level stays 6 and the flag is false.
    const Case cases[] = {
        // -4 and 40 are taken as the data's first and last levels.
        {-4, Rarity::Common, 2, true},    {1, Rarity::Common, 2, true},      {2, Rarity::Rare, 3, true},
        {3, Rarity::Epic, 5, false},      {4, Rarity::Epic, 5, true},        {5, Rarity::Legendary, 6, true},
        {6, Rarity::Chromatic, 6, false}, {40, Rarity::Chromatic, 6, false},
    };
    for (const Case& c : cases)
    {
        const auto hero = Make("Hero_A", c.level);
        EXPECT_EQ(hero->Rarity().Value(), c.rarity) << c.level;
        EXPECT_EQ(hero->NextRarityLevel().Value(), c.nextRarityLevel) << c.level;
        EXPECT_EQ(hero->IsRarityUpgradeLevel(), c.rarityUpgradeLevel) << c.level;
    }
}

TEST_F(HeroTest, UpgradeCostsByLevelAndTheEndOfTheCostList)
{
    struct Case
    {
        int level;
        int money, cards, evolutionCards;
        bool maxLevel;
    };
    // The evolution cost looks ahead to the next upgrade that takes cards. Level 1 pays no cards
    // but already shows the 5 due at level 2, and level 3 shows the 12 due at level 5.
    const Case cases[] = {
        {1, 10, 0, 5, false},
        {2, 20, 5, 5, false},
        {3, 30, 0, 12, false},
        {5, 50, 12, 12, false},
        {6, 0, 0, 12, true},  // the top level: nothing to pay, the last entry's
                              // cards
        // Levels outside the data's range are taken as its ends.
        {7, 0, 0, 12, true},
        {-1, 10, 0, 5, false},
        {INT_MAX, 0, 0, 12, true},
        {INT_MIN, 10, 0, 5, false},
    };
    for (const Case& c : cases)
    {
        const auto hero = Make("Hero_A", c.level);
        EXPECT_EQ(hero->UpgradeMoneyCost().Value(), c.money) << c.level;
        EXPECT_EQ(hero->UpgradeCardsCost().Value(), c.cards) << c.level;
        EXPECT_EQ(hero->NextEvolutionCardsCost().Value(), c.evolutionCards) << c.level;
        EXPECT_EQ(hero->IsMaxLevel(), c.maxLevel) << c.level;
        // The next level is asked for in each row, also for INT_MAX, where adding one to a level
        // that was not held in range would overflow.
        EXPECT_TRUE(std::isfinite(hero->NextLevelHealth())) << c.level;
    }
}

TEST_F(HeroTest, NextAndMaxLevelStats)
{
    const auto hero = Make("Hero_B", 3);
    EXPECT_EQ(hero->NextLevelHealth(), hero->HealthAt(4));
    EXPECT_EQ(hero->NextLevelDamage(), hero->DamageAt(4));
    EXPECT_EQ(hero->NextLevelSpeed(), hero->SpeedAt(4));
    EXPECT_EQ(hero->MaxLevelHealth(), hero->HealthAt(6));
    // Without this, the equalities above would also hold for stats that never change with the
    // level.
    EXPECT_GT(hero->NextLevelHealth(), hero->Health().Value());

    // At the top level there is no level 7 to look up, so the next-level stats must equal the
    // current ones.
    hero->Update(Record("Hero_B", 6), true);
    EXPECT_EQ(hero->NextLevelHealth(), hero->Health().Value());
    EXPECT_EQ(hero->NextLevelDamage(), hero->DamageMultiplier().Value());
    EXPECT_EQ(hero->NextLevelSpeed(), hero->Speed().Value());
    EXPECT_EQ(hero->MaxArmor(), 500.0f);
    EXPECT_EQ(hero->Name(), "Bob");
}

TEST_F(HeroTest, DerivedMembersFollowTheLevelBeforeLaterObservers)
{
    const auto hero = Make("Hero_A", 1);
    std::vector<int> costsSeen;
    // A reactive property replays its current value on subscription; Skip(1) drops that, so only
    // the change made by Update is recorded.
    hero->Level().Skip(1).Subscribe([&](int) { costsSeen.push_back(hero->UpgradeMoneyCost().Value()); });
    hero->Update(Record("Hero_A", 3), true);
    // 30 is the cost at level 3. Seeing 10, the cost at level 1, would mean that outside observers
    // hear of a new level before the hero has refreshed its own members.
    EXPECT_EQ(costsSeen, std::vector<int>{30});
    EXPECT_TRUE(hero->IsAvailable().Value());
}

TEST_F(HeroTest, PassivesAreOrderedByTheirFirstRarityAndUnlockWithTheHero)
{
    const auto hero = Make("Hero_A", 1);
    std::vector<std::string> ids;
    for (const auto& passive : hero->Passives())
        ids.push_back(passive->Id());
    ASSERT_EQ(ids, (std::vector<std::string>{"P1", "P2", "P3"}));
    const auto& p = hero->Passives();
    EXPECT_EQ(p[0]->FirstLevelRarity(), Rarity::Common);
    EXPECT_EQ(p[1]->FirstLevelRarity(), Rarity::Rare);
    EXPECT_EQ(p[2]->FirstLevelRarity(), Rarity::Epic);
    // At level 1 the hero is Common, so just the Common passive is unlocked, at level 1; level 0
    // means still locked.
    EXPECT_EQ(p[0]->Level().Value(), 1);
    EXPECT_EQ(p[1]->Level().Value(), 0);
    EXPECT_EQ(p[2]->Level().Value(), 0);

    hero->Update(Record("Hero_A", 2), true);  // Rare: the Epic passive stays locked
    EXPECT_EQ(p[1]->Level().Value(), 1);
    EXPECT_EQ(p[2]->Level().Value(), 0);
    // Level 3 makes the hero Epic, which unlocks the last passive.
    hero->Update(Record("Hero_A", 3), true);
    EXPECT_EQ(p[2]->Level().Value(), 1);

    // A record sets levels, also lower ones; the rarity does not bring them back.
    hero->Update(Record("Hero_A", 3, {{"P2", 3}, {"P1", 0}}), true);
    // The record names P2 before P1, so its levels must be matched by id and not by position.
    EXPECT_EQ(p[1]->Level().Value(), 3);
    // Stays at 0 although the hero's rarity is well above Common, because the record said so.
    EXPECT_EQ(p[0]->Level().Value(), 0);
    EXPECT_EQ(p[0]->IconAddress(), "Icons/p1");
    EXPECT_EQ(p[0]->Title(), "First aid");
    // A passive refers back to the hero that owns it; the addresses are compared to rule out a
    // copy.
    EXPECT_EQ(&p[0]->Hero(), hero.get());
    EXPECT_EQ(p[0]->Energy(), nullptr);
}

TEST_F(HeroTest, RecordLevelsOfAFreshHeroWinOverUnlocking)
{
    // Has to exist before the hero is made, because the warnings are logged during creation.
    Engine::ScopedLogCapture log;
    // P3 stays at 0 although an Epic hero would unlock it, and P2, which the record leaves out, is
    // unlocked to 1. The unknown id and the entry without an id are skipped with one warning each.
    const auto hero = Make(Record("Hero_A", 3, {{"P3", 0}, {"P1", 4}, {"Nope", 9}, {std::nullopt, 2}}));
    EXPECT_EQ(hero->Passives()[0]->Level().Value(), 4);
    EXPECT_EQ(hero->Passives()[1]->Level().Value(), 1);
    EXPECT_EQ(hero->Passives()[2]->Level().Value(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
}

// Whatever levels a backend record holds, the hero's are within the data's range, and so are the
// stats figured from them.
TEST_F(HeroTest, HostileRecordLevelsAreTakenWithinTheDataRange)
{
    struct Case
    {
        int level, passiveLevel;
        int heroLevel, keptPassiveLevel;
    };
    // Hero levels are held to 1 to 6 and P1's to 0 to 5, so 7 and 6 become 6 and 5, while 0 and -1
    // become 1 and 0. The last row is within range and passes unchanged.
    const Case cases[] = {
        {INT_MAX, INT_MAX, 6, 5}, {INT_MIN, INT_MIN, 1, 0}, {0, -1, 1, 0}, {7, 6, 6, 5}, {3, 2, 3, 2},
    };
    // Heroes made at the exact ends give the stats that an out-of-range level must lead to.
    const auto top = Make("Hero_A", 6);
    const auto bottom = Make("Hero_A", 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        const auto hero = Make(Record("Hero_A", c.level, {{"P1", c.passiveLevel}}));
        EXPECT_EQ(hero->Level().Value(), c.heroLevel);
        EXPECT_EQ(hero->Passives()[0]->Level().Value(), c.keptPassiveLevel);
        const auto& same = c.heroLevel == 6 ? top : c.heroLevel == 1 ? bottom : hero;
        EXPECT_EQ(hero->Health().Value(), same->Health().Value());
        EXPECT_TRUE(std::isfinite(hero->NextLevelHealth()));
        // An update takes a level by a different call than creation does, so the same limits are
        // checked there too.
        hero->Update(Record("Hero_A", c.level), true);
        EXPECT_EQ(hero->Level().Value(), c.heroLevel);
    }
}

TEST_F(HeroTest, UnknownHeroCannotBeMade)
{
    // An id the data lacks must fail on creation instead of giving a hero without data; the kind
    // of exception is left open.
    EXPECT_ANY_THROW(Make("Hero_Z", 1));
}

TEST_F(HeroTest, PassiveValuesInterpolateOverTheLevels)
{
    const auto hero = Make("Hero_A", 1);
    const HeroPassive& p1 = *hero->Passives()[0];
    const HeroPassive& p2 = *hero->Passives()[1];
    const HeroPassive& p3 = *hero->Passives()[2];
    struct Case
    {
        const HeroPassive* passive;
        int level;
        PassiveValues values;
    };
    // P1 goes from 10 to 30 over levels 1 to 5, so level 3 is halfway: 10 + 20 * 2 / 4 = 20. Level
    // 0 gives the values of level 1, and level 9 those of level 5. Values that a passive does not
    // have come out as 0.
    const Case cases[] = {
        {&p1, 0, {10.0f, 12.5f, 2.0f}}, {&p1, 1, {10.0f, 12.5f, 2.0f}}, {&p1, 3, {20.0f, 13.5f, 2.0f}},
        {&p1, 5, {30.0f, 14.5f, 2.0f}}, {&p1, 9, {30.0f, 14.5f, 2.0f}}, {&p2, 2, {10.0f, 0.0f, 0.0f}},
        {&p3, 1, {3.5f, 0.0f, 0.0f}},  // one level only: the max value, never 0 / 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.passive->GetValues(c.level), c.values) << c.passive->Id() << " at " << c.level;
}

TEST_F(HeroTest, DescriptionsColourTheirTagsAndRoundValuesHalfToEven)
{
    const auto hero = Make("Hero_A", 1);
    const HeroPassive& p1 = *hero->Passives()[0];
    // Without an argument the passive's current level is used, here 1. The second value is 12.5
    // and rounds to the even 12.
    EXPECT_EQ(p1.FormattedDescription(), "After <#f9e34c>10</color> s heals <#93ff4b>12%</color> every 2 s");
    // At level 3 the second value is 13.5, which rounds up to the even 14.
    EXPECT_EQ(p1.FormattedDescription(3), "After <#f9e34c>20</color> s heals <#93ff4b>14%</color> every 2 s");
    EXPECT_EQ(hero->Passives()[1]->FormattedDescription(), "");
}

TEST_F(HeroTest, PassiveUpgradeCost)
{
    const auto hero = Make("Hero_A", 1);
    const HeroPassive& passive = *hero->Passives()[0];
    // The cost is linear, 25 more for each level, and is not held to the passive's level range:
    // level 0 gives 75, below the 100 of level 1.
    EXPECT_EQ(passive.UpgradeCost(1), 100);
    EXPECT_EQ(passive.UpgradeCost(2), 125);
    EXPECT_EQ(passive.UpgradeCost(3), 150);
    EXPECT_EQ(passive.UpgradeCost(0), 75);
    // 2147483520 is the largest single-precision value below 2^31, so it is the highest such cost
    // that still fits an int.
    EXPECT_EQ(passive.UpgradeCost(INT_MAX), 2147483520);  // held in range, not overflowed
}

// Records what a passive asks of its participant.
struct FakeTarget : IPassiveTarget
{
    void AddPercentMod(PassiveParameter parameter, float percent) override
    {
        calls.push_back("percent " + std::to_string(static_cast<int>(parameter)) + " " + Number(percent));
    }
    void AddCondition(PassiveCondition condition, const PassiveValues& values) override
    {
        // All three values are written down, so a swapped or missing one shows up in the
        // comparison.
        calls.push_back("condition " + std::to_string(static_cast<int>(condition)) + " " + Number(values[0]) +
                        " " + Number(values[1]) + " " + Number(values[2]));
    }
    // Takes whole points, so any rounding has already been done by the passive.
    void AddVampirismPercent(int points) override { calls.push_back("vampirism " + std::to_string(points)); }
    void CollectMeleeWeapon(const Data::MeleeWeapon& weapon) override
    {
        calls.push_back("melee " + weapon.id.value_or("") + " " + std::to_string(weapon.damage));
    }
    // Cuts off the fraction, which loses nothing here because the values passed through it in
    // these tests are whole numbers.
    static std::string Number(float value) { return std::to_string(static_cast<int>(value)); }
    std::vector<std::string> calls;
};

TEST(HeroPassiveActivationTest, EveryPassiveTypeActsOnItsFamily)
{
    // One hero with a passive of every type, each with the values 10, 20, 30 at every level.
    std::string passives, refs;
    // The types run from 0 to 36 without a gap, and each one's number also forms its id.
    for (int type = 0; type <= 36; ++type)
    {
        const std::string id = "T" + std::to_string(type);
        // Type 0 gets no leading comma, which keeps the joined JSON array valid. Base and maximum
        // values are equal, so the level a passive happens to have does not affect the result.
        passives += (type ? "," : "") + std::string(R"({"Id":")") + id + R"(","Type":)" +
                    std::to_string(type) + R"(,"MaxLevel":3,"PassiveValues":[{"Id":"a)" + id +
                    R"(","BaseValue":10,"MaxValue":10},)" + R"({"Id":"b)" + id +
                    R"(","BaseValue":20,"MaxValue":20},{"Id":"c)" + id +
                    R"(","BaseValue":30,"MaxValue":30}]})";
        refs += (type ? "," : "") + std::string(R"({"Id":")") + id + R"("})";
    }
    // The rarity thresholds of 9 lie above the top level of 2, so this hero stays at its first
    // rarity. The one melee weapon is there for type 4, whose expected calls include its id and
    // its damage of 70.
    const auto data = GameDataFromJson(
        R"({"Collections":{"HeroesSetting":[{"Id":"s","MaxLevel":2,"RareLevel":9,"EpicLevel":9,"LegendaryLevel":9,)"
        R"("ChromaticLevel":9,"LevelUpgradeCosts":[{"Id":"c0"},{"Id":"c1"}]}],)"
        R"("CharacterStats":[{"Id":"63c43f7e54b9ff96bf751db7","Health":100,"Speed":10}],)"
        R"("MeleeWeapon":[{"Id":"63c43ed1842e8c71a6389da1","Damage":70}],"HeroPassive":[)" +
        passives + R"(],"Hero":[{"Id":"H","Passives":[)" + refs + "]}]}}");
    const GameDataSource source = [data] { return data; };
    const auto hero =
        Hero::Factory(source, HeroPassive::Factory(source)).Create(API::HeroDto("H", 1, 0, false), nullptr);

    // Effects that several types share, named so that the table below can be read. Conditions
    // receive all three values, percent changes just the first.
    const std::string treatment = "condition 0 10 20 30", slowdown = "condition 1 10 20 30",
                      killerCrit = "condition 2 10 20 30", deadly = "condition 4 10 20 30",
                      run = "percent 0 10", experience = "percent 1 10", fire = "percent 2 10",
                      radius = "percent 3 10", critChance = "percent 4 10", critDamage = "percent 5 10";
    // Indexed by the passive's type, so the position of an entry is its meaning. Entry 0 is empty
    // because that type throws; it only keeps the others in place.
    const std::vector<std::vector<std::string>> expected = {
        {},
        {treatment},
        {slowdown},
        {killerCrit},
        {"condition 3 10 20 30", "melee 63c43ed1842e8c71a6389da1 70"},
        {deadly},
        {run},
        {treatment},
        {experience},
        {killerCrit},
        {deadly},
        {run},
        {fire},
        {treatment},
        {radius},
        {critChance},
        {treatment},
        {critChance},
        {slowdown},
        {treatment},
        {experience},
        {fire},
        {run},
        {deadly},
        {critDamage},
        {radius},
        {critDamage},
        {"vampirism 10"},
        {run},
        {killerCrit},
        {critChance},
        {deadly},
        {run},
        {critChance},
        {treatment},
        {radius},
        {critChance},
    };
    // An assertion, because a passive missing from the hero would otherwise just be left out of
    // the loop below unnoticed.
    ASSERT_EQ(hero->Passives().size(), 37u);
    for (const auto& passive : hero->Passives())
    {
        // The type is read from the passive itself, so the check does not depend on the order in
        // which the hero holds its passives.
        const int type = static_cast<int>(passive->Data().type);
        FakeTarget target;
        if (type == 0)
        {
            // Caught by hand so that the message can be checked as well as the exception type.
            try
            {
                passive->Activate(target);
                ADD_FAILURE() << "type 0 activated";
            }
            catch (const Engine::InvalidOperationException& error)
            {
                EXPECT_STREQ(error.what(), "Type is not configured");
            }
            continue;
        }
        passive->Activate(target);
        // Whole lists are compared, so extra calls fail too, and for type 4 the condition must
        // come before the weapon.
        EXPECT_EQ(target.calls, expected[static_cast<std::size_t>(type)]) << "type " << type;
    }
}

TEST_F(HeroTest, VampirismRoundsItsValueHalfToEven)
{
    // P3 (vampirism, one level) gives 3.5, which rounds to 4.
    const auto hero = Make(Record("Hero_A", 3, {{"P3", 1}}));
    FakeTarget target;
    // P3 has index 2 because passives are ordered by the rarity that first unlocks them, and P3's
    // is Epic.
    hero->Passives()[2]->Activate(target);
    EXPECT_EQ(target.calls, std::vector<std::string>{"vampirism 4"});
}

}  // namespace
