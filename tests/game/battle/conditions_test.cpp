/*
 * Exercises timed and lasting effects on a unit: how they start, run out, replace or join one
 * another, and undo what they changed. Tests add conditions to a unit, advance it by calling its
 * fixed update directly, and read the stats the conditions act on. An apply mode and a group id
 * decide whether a newcomer stacks, refreshes the older condition or merges into it, and adding
 * returns the condition that is in force. The last tests cover refused uses and the end of a
 * battle.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/rx/reactive_command.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/units/conditions.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Calls with the same number give equal ids, so a test names one group by repeating its number.
Data::Guid Group(std::uint32_t n)
{
    Data::Guid id;
    id.a = n;
    return id;
}

class ConditionsTest : public BattleFixture
{
protected:
    // A quarter second is exact in binary, so remaining durations can be compared without
    // tolerance, and four steps make one second.
    ConditionsTest() { world.time().SetFixedDeltaTime(0.25f); }

    // Drives just the given unit, without stepping the world around it.
    void Steps(Character& unit, int count)
    {
        for (int i = 0; i < count; ++i)
            unit.FixedUpdate();
    }
};

TEST_F(ConditionsTest, ADurationRunsOutInTheFirstStepThatLeavesLessThanZero)
{
    Player& unit = MakePlayer("Unit");
    auto timed =
        unit.AddCondition(std::make_shared<MoveSpeedCondition>(-50.0f, 1.0f, ConditionApplyMode::New));
    auto lasting =
        unit.AddCondition(std::make_shared<AttackSpeedCondition>(20.0f, 0.0f, ConditionApplyMode::New));
    // Four steps bring 1.0 down to exactly 0, which is not yet below zero, so the slowdown still
    // holds. The fifth step stops it and the speed returns from 5 to 10.
    Steps(unit, 4);
    EXPECT_EQ(timed->RemainingDuration(), 0.0f);
    EXPECT_FALSE(timed->IsStopped());
    EXPECT_EQ(unit.Stats()->MoveSpeed.Value(), 5.0f);
    Steps(unit, 1);
    EXPECT_TRUE(timed->IsStopped());
    EXPECT_EQ(unit.Stats()->MoveSpeed.Value(), 10.0f);
    Steps(unit, 100);
    // A duration of 0 means no limit: after more than a hundred steps the condition runs on, and
    // its remaining time still reads 0.
    EXPECT_FALSE(lasting->IsStopped());
    EXPECT_EQ(lasting->RemainingDuration(), 0.0f);
    ASSERT_EQ(unit.Conditions().size(), 1u);
    EXPECT_EQ(unit.Conditions().front(), lasting);
}

TEST_F(ConditionsTest, AConditionThatRunsOutDoesNotMakeTheNextMissItsStep)
{
    Player& unit = MakePlayer("Unit");
    auto first =
        unit.AddCondition(std::make_shared<MoveSpeedCondition>(-10.0f, 0.25f, ConditionApplyMode::New));
    auto second =
        unit.AddCondition(std::make_shared<MoveSpeedCondition>(-10.0f, 2.0f, ConditionApplyMode::New));
    // The first condition leaves the list during the second step, while the list is being worked
    // through. The second must still receive both steps: 2.0 - 2 * 0.25 = 1.5.
    Steps(unit, 2);
    EXPECT_TRUE(first->IsStopped());
    EXPECT_EQ(second->RemainingDuration(), 1.5f);
}

TEST_F(ConditionsTest, ARefreshRestartsTheOlderOwnDurationWithTheNewcomersValue)
{
    Player& unit = MakePlayer("Unit");
    const auto group = Group(1);
    auto older = unit.AddCondition(
        std::make_shared<MoveSpeedCondition>(-30.0f, 2.0f, ConditionApplyMode::Refresh, group));
    // Uses up 0.75 s of the older condition's 2 s, so a restart can be told from a duration that
    // simply ran on.
    Steps(unit, 3);
    auto newcomer = std::make_shared<MoveSpeedCondition>(-20.0f, 5.0f, ConditionApplyMode::Refresh, group);
    // The older condition stays and is returned; the newcomer hands over its value and is never
    // listed.
    EXPECT_EQ(unit.AddCondition(newcomer), older);
    EXPECT_EQ(unit.Conditions().size(), 1u);
    // The new 20 percent replaces the old 30. Stacking them would give 10 * 0.7 * 0.8 = 5.6
    // instead of 8.
    EXPECT_EQ(unit.Stats()->MoveSpeed.Value(), 10.0f * 0.8f);
    // Eight steps are the older condition's own 2 s and leave exactly 0, so it ends one step
    // later. The newcomer's 5 s would have lasted far longer.
    Steps(unit, 8);
    EXPECT_FALSE(older->IsStopped());
    Steps(unit, 1);
    EXPECT_TRUE(older->IsStopped());
    EXPECT_FALSE(newcomer->IsStopped());  // dropped unstarted
    EXPECT_EQ(unit.Stats()->MoveSpeed.Value(), 10.0f);
}

TEST_F(ConditionsTest, DifferentGroupsMultiplyAndNewAlwaysStacks)
{
    Player& unit = MakePlayer("Unit");
    unit.AddCondition(
        std::make_shared<MoveSpeedCondition>(-30.0f, 0.0f, ConditionApplyMode::Refresh, Group(1)));
    unit.AddCondition(
        std::make_shared<MoveSpeedCondition>(-20.0f, 0.0f, ConditionApplyMode::Refresh, Group(2)));
    EXPECT_EQ(unit.Stats()->MoveSpeed.Value(), 10.0f * 0.7f * 0.8f);
    // With New the group id is accepted but not used to find an older condition, so both are added
    // beside the member of group 1: 2 + 2 = 4. Their 0 percent leaves the speed alone.
    unit.AddCondition(std::make_shared<MoveSpeedCondition>(0.0f, 0.0f, ConditionApplyMode::New, Group(1)));
    unit.AddCondition(std::make_shared<MoveSpeedCondition>(0.0f, 0.0f, ConditionApplyMode::New, Group(1)));
    EXPECT_EQ(unit.Conditions().size(), 4u);
}

TEST_F(ConditionsTest, AGroupIsLookedUpOnTheUnitItIsAppliedTo)
{
    Player& a = MakePlayer("A");
    Player& b = MakePlayer("B");
    // Both units use one group id, and each must get its own condition instead of refreshing the
    // other's.
    auto onA = a.AddCondition(
        std::make_shared<MoveSpeedCondition>(-30.0f, 0.0f, ConditionApplyMode::Refresh, Group(7)));
    auto onB = b.AddCondition(
        std::make_shared<MoveSpeedCondition>(-30.0f, 0.0f, ConditionApplyMode::Refresh, Group(7)));
    EXPECT_NE(onA, onB);
    EXPECT_EQ(b.Conditions().size(), 1u);
    EXPECT_EQ(onB->GetCharacter(), &b);
}

TEST_F(ConditionsTest, RegenerationBonusesMergeIntoOneConditionKeepingItsTimer)
{
    Player& unit = MakePlayer("Unit", 200.0f);
    // Leaves 50 of 200 health, enough room for every heal below to land without meeting the
    // maximum.
    unit.ChangeHealth(-150, nullptr, nullptr);
    const auto group = Group(3);
    auto regen = unit.AddCondition(
        std::make_shared<RegenerationBuff>(0.0f, 5.0f, 1.0f, ConditionApplyMode::Modify, group));
    // 0.75 s is short of the one second interval, so nothing has healed yet.
    Steps(unit, 3);
    EXPECT_EQ(unit.Stats()->Health().Value(), 50);
    EXPECT_EQ(unit.AddCondition(
                  std::make_shared<RegenerationBuff>(0.0f, 5.0f, 1.0f, ConditionApplyMode::Modify, group)),
              regen);
    // The fourth step completes the first second. The merged bonus is 5 + 5 = 10 percent of the
    // maximum of 200, so 20 health: 50 becomes 70, and another second later 90. A timer restarted
    // by the merge would still be waiting here.
    Steps(unit, 1);  // one second after the start, not after the merge
    EXPECT_EQ(unit.Stats()->Health().Value(), 70);
    Steps(unit, 4);
    EXPECT_EQ(unit.Stats()->Health().Value(), 90);
}

TEST_F(ConditionsTest, StunChanceMergesAddAModifierEach)
{
    Player& unit = MakePlayer("Unit");
    const auto group = Group(4);
    auto first =
        unit.AddCondition(std::make_shared<StunChanceCondition>(0.0f, 10, ConditionApplyMode::Modify, group));
    // The second chance joins the first condition, so the older pointer comes back and the list
    // keeps one entry.
    EXPECT_EQ(
        unit.AddCondition(std::make_shared<StunChanceCondition>(0.0f, 10, ConditionApplyMode::Modify, group)),
        first);
    EXPECT_EQ(unit.Conditions().size(), 1u);
    EXPECT_EQ(unit.Stats()->StunChance.Value(), 0.0f);  // a base of 0 stays 0
}

TEST_F(ConditionsTest, VampirismHoldsExactlyTheValueInForce)
{
    Player& unit = MakePlayer("Unit");
    const auto group = Group(5);
    auto vampirism =
        unit.AddCondition(std::make_shared<VampirismCondition>(10, 0.0f, ConditionApplyMode::Refresh, group));
    // Stands for a bonus from elsewhere that the condition must leave untouched. Refreshing swaps
    // its own share, 13 - 10 + 25 = 28, and removing it takes 25 away, leaving 3. Restoring a
    // remembered value would lose the 3.
    unit.Stats()->VampirismPercent += 3;
    EXPECT_EQ(unit.Stats()->VampirismPercent, 13);
    unit.AddCondition(std::make_shared<VampirismCondition>(25, 0.0f, ConditionApplyMode::Refresh, group));
    EXPECT_EQ(unit.Stats()->VampirismPercent, 28);
    unit.RemoveCondition(*vampirism);
    EXPECT_EQ(unit.Stats()->VampirismPercent, 3);
    EXPECT_TRUE(unit.Conditions().empty());
}

TEST_F(ConditionsTest, AStunTakesAttackAndControlUntilItEnds)
{
    Player& unit = MakePlayer("Unit");
    const auto group = Group(6);
    auto stun =
        unit.AddCondition(std::make_shared<StunCondition>(0.5f, nullptr, ConditionApplyMode::Refresh, group));
    EXPECT_FALSE(unit.Stats()->IsCanAttack.Value());
    EXPECT_FALSE(unit.Stats()->IsCanControl.Value());
    // The refresh must not leave a second restriction behind, or the unit would stay blocked after
    // the stun ends.
    unit.AddCondition(std::make_shared<StunCondition>(0.5f, nullptr, ConditionApplyMode::Refresh, group));
    EXPECT_FALSE(unit.Stats()->IsCanAttack.Value());
    // 0.5 s is two steps down to 0, and the third goes below it and ends the stun.
    Steps(unit, 3);
    EXPECT_TRUE(stun->IsStopped());
    EXPECT_TRUE(unit.Stats()->IsCanAttack.Value());
    EXPECT_TRUE(unit.Stats()->IsCanControl.Value());
}

TEST_F(ConditionsTest, MisusesFailWithTheirMessages)
{
    Player& unit = MakePlayer("Unit");
    const auto group = Group(8);
    // Both modes look for an older member of a group, so the constructor refuses them without a
    // group id and names the mode in its message.
    for (auto mode : {ConditionApplyMode::Refresh, ConditionApplyMode::Modify})
    {
        try
        {
            MoveSpeedCondition condition(-10.0f, 1.0f, mode);
            FAIL() << "no group id was accepted";
        }
        catch (const Engine::ArgumentException& error)
        {
            EXPECT_EQ(error.Message(), std::string("ConditionApplyMode ") +
                                           (mode == ConditionApplyMode::Refresh ? "Refresh" : "Modify") +
                                           " require group id provided");
        }
    }

    // Move speed conditions can be refreshed but not merged, so a Modify newcomer in the same
    // group is rejected.
    auto speed = unit.AddCondition(
        std::make_shared<MoveSpeedCondition>(-10.0f, 0.0f, ConditionApplyMode::Refresh, group));
    EXPECT_THROW(unit.AddCondition(
                     std::make_shared<MoveSpeedCondition>(-10.0f, 0.0f, ConditionApplyMode::Modify, group)),
                 Engine::NotSupportedException);
    // A group holds one kind: a newcomer of another kind is refused, not read as the older kind.
    EXPECT_THROW(unit.AddCondition(
                     std::make_shared<AttackSpeedCondition>(10.0f, 0.0f, ConditionApplyMode::Refresh, group)),
                 Engine::InvalidOperationException);
    // The refused attack speed condition must leave no trace, so the multiplier still reads its
    // start value of 1.
    EXPECT_EQ(unit.Stats()->AttackSpeedMultiplier.Value(), 1.0f);

    speed->Stop();
    speed->Stop();  // a second stop by an owner changes nothing more
    EXPECT_EQ(unit.Stats()->MoveSpeed.Value(), 10.0f);
    // Needs no group id because its mode is New; it serves as the argument for a direct Refresh on
    // the stopped condition.
    MoveSpeedCondition other(-10.0f, 1.0f, ConditionApplyMode::New);
    try
    {
        speed->Refresh(other);
        FAIL() << "a stopped condition was refreshed";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "Condition is stopped");
    }
}

// Lets a test end the battle by hand: executing a command emits to whoever subscribed through the
// matching method.
class BattleEnd final : public IEndBattleObserver
{
public:
    Engine::Observable<Engine::Unit> OnBattleFinish() const override { return finish; }
    Engine::Observable<GameFinishForPlayerData> OnGameFinishForPlayer() const override { return result; }
    void SetStatisticsService(BattleStatisticsService&) override {}
    Engine::ReactiveCommand<> finish;
    Engine::ReactiveCommand<GameFinishForPlayerData> result;
};

TEST_F(ConditionsTest, TheEndOfTheBattleStopsTheConditionsOfLivingUnits)
{
    BattleEnd end;
    Engine::GameObject* object = scene.CreateGameObject("Unit");
    auto* unit = object->AddComponent<Player>();
    // The unit is assembled by hand so that it receives this observer. It gets its services first,
    // then its hero, and is initialised last.
    unit->Construct(gameData, nullptr, &end);
    unit->SetHero(std::make_shared<FakeHero>());
    unit->Init("Unit");
    unit->AddCondition(std::make_shared<MoveSpeedCondition>(-10.0f, 0.0f, ConditionApplyMode::New));
    unit->AddCondition(std::make_shared<AttackSpeedCondition>(10.0f, 0.0f, ConditionApplyMode::New));
    // No step runs between this and the checks, so the conditions must stop as part of the signal
    // itself.
    end.finish.Execute();
    EXPECT_TRUE(unit->Conditions().empty());
    EXPECT_FALSE(unit->IsDied());
    EXPECT_EQ(unit->Stats()->MoveSpeed.Value(), 10.0f);
}

}  // namespace
}  // namespace Ostrik::Tests
