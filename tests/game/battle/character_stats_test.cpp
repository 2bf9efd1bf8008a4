/*
 * Pins down how a unit's numbers and flags react to modifiers, first on single parameters and then
 * on a whole stat set. The parameter tests add and remove modifiers by handle and compare both the
 * resulting value and the sequence of values that listeners receive. The stat set tests start from
 * a fake hero or from the shipped zombie document and compare the start values with their origin.
 * Floats are compared exactly, so expected values repeat the same multiplications in the same
 * order.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/units/character_stats.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{
namespace
{

struct ModCase
{
    float base;
    std::vector<float> percents;
    float value;
    int intValue;
};

TEST(CharacterParameterTest, ModifiersMultiplyLeftToRightAndRoundHalfToEven)
{
    // A percent p multiplies by 1 + p / 100, so -50 halves 5 to 2.5. The two halves show the tie
    // rule: 2.5 goes down to 2 and 3.5 up to 4, where rounding half up would turn 2.5 into 3.
    const std::vector<ModCase> cases{
        {100.0f, {10.0f, 10.0f}, 100.0f * 1.1f * 1.1f, 121},
        {5.0f, {-50.0f}, 2.5f, 2},
        {7.0f, {-50.0f}, 3.5f, 4},
        {10.0f, {-100.0f}, 0.0f, 0},
        {0.0f, {50.0f, 200.0f}, 0.0f, 0},
        {12.0f, {}, 12.0f, 12},
    };
    for (const auto& c : cases)
    {
        CharacterParameter parameter(c.base);
        for (float p : c.percents)
            parameter.AddPercentMod(p);
        EXPECT_EQ(parameter.Value(), c.value) << c.base;
        EXPECT_EQ(parameter.IntValue(), c.intValue) << c.base;
    }
}

TEST(CharacterParameterTest, RemovingByHandleRestoresTheEarlierValueExactly)
{
    CharacterParameter parameter(100.0f);
    std::vector<float> seen;
    // Subscribing delivers the current value at once, which is why the expected list opens with
    // 100 before a modifier exists.
    auto subscription = parameter.Observable().Subscribe([&](float v) { seen.push_back(v); });
    const auto first = parameter.AddPercentMod(10.0f);
    const auto second = parameter.AddPercentMod(10.0f);
    parameter.RemovePercentMod(first);
    EXPECT_EQ(parameter.Value(), 100.0f * 1.1f);
    parameter.RemovePercentMod(first);  // gone already: nothing changes
    parameter.RemovePercentMod(second);
    EXPECT_EQ(parameter.Value(), 100.0f);
    // Five entries: the subscription, two additions and two removals. The repeated removal
    // publishes nothing.
    EXPECT_EQ(seen, (std::vector<float>{100.0f, 110.0f, 100.0f * 1.1f * 1.1f, 110.0f, 100.0f}));
    subscription.Dispose();
}

TEST(StateParameterTest, FalseWhileAnyFalseRestrictionIsHeld)
{
    StateParameter state(true);
    std::vector<bool> changes;
    state.OnValueChanged.Add([&](bool v) { changes.push_back(v); });
    const auto a = state.AddMod(false);
    const auto b = state.AddMod(false);
    const auto harmless = state.AddMod(true);
    state.RemoveMod(a);
    EXPECT_FALSE(state.Value());
    state.RemoveMod(b);
    EXPECT_TRUE(state.Value());
    state.RemoveMod(harmless);
    // Listeners hear flips, not modifiers: the first false restriction and the removal of the last
    // one. The second false, the true one and their bookkeeping in between stay silent.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(CharacterStatsTest, StartValuesFromAHeroAndFromAStatsDocument)
{
    FakeHero hero;
    hero.health = 1000.5f;
    hero.speed = 12.0f;
    hero.damage = 1.25f;
    hero.armor = 40.0f;
    CharacterStats player(hero);
    EXPECT_EQ(player.MaxHealth.Value(), 1000.5f);
    EXPECT_EQ(player.Health().Value(), 1000);  // the rounded maximum, halves to even
    EXPECT_EQ(player.Armor().Value(), 0);
    EXPECT_EQ(player.MaxArmor.Value(), 40.0f);
    EXPECT_EQ(player.MoveSpeed.Value(), 12.0f);
    EXPECT_EQ(player.DamageMultiplier(), 1.25f);
    player.CharacterDamageMultuplier.AddPercentMod(20.0f);
    EXPECT_EQ(player.DamageMultiplier(), 1.25f * 1.2f);
    EXPECT_TRUE(player.IsCanAttack.Value());
    EXPECT_TRUE(player.IsCanControl.Value());

    // The document route fills the same stats as the hero route, and current health again starts
    // at the whole-number maximum.
    const auto& document =
        ShippedGameData()->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Zombie));
    CharacterStats zombie(document);
    EXPECT_EQ(zombie.MaxHealth.IntValue(), document.health);
    EXPECT_EQ(zombie.Health().Value(), document.health);
    EXPECT_EQ(zombie.MoveSpeed.Value(), static_cast<float>(document.speed));
    EXPECT_EQ(zombie.DamageMultiplier(), document.damage);
}

TEST(CharacterStatsTest, StatsStartingAtZeroStayZeroWhateverTheirModifiers)
{
    CharacterStats stats(FakeHero{});
    for (CharacterParameter* p :
         {&stats.ReductionRecievedDamagePercent, &stats.DecelerationEnemyMultiplier, &stats.StunChance})
    {
        // Modifiers scale the base and add nothing to it: 0 * 1.5 * 1.25 is still 0.
        p->AddPercentMod(50.0f);
        p->AddPercentMod(25.0f);
        EXPECT_EQ(p->Value(), 0.0f);
    }
}

TEST(CharacterStatsTest, RaisingTheMaximumLeavesTheHealthWhereItWas)
{
    FakeHero hero;
    hero.health = 100.0f;
    CharacterStats stats(hero);
    stats.MaxHealth.AddPercentMod(50.0f);
    EXPECT_EQ(stats.MaxHealth.IntValue(), 150);
    EXPECT_EQ(stats.Health().Value(), 100);
}

}  // namespace
}  // namespace Ostrik::Tests
