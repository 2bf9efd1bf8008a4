#include <gtest/gtest.h>

#include "engine/rx/message_broker.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/modals/error_modals.h"
#include "game/ui/modals/modals_service.h"
#include "tests/game/tutorial/first_battle_fixture.h"
#include "tests/game/tutorial/tutorial_fixture.h"

namespace
{

using namespace Ostrik;
using namespace Ostrik::Tutorial;
using OstrikTest::FirstBattleTest;
using OstrikTest::TutorialTest;

struct ResumeCase
{
    const char* lastStepLeft;
    TutorialStep resumesAt;
};

// A step left inside a block leads back to that block's first step, while one that finishes the
// block leads on to the next: run_point_boss returns to start_step, but fight_grim already resumes
// at select_drop_area.
TEST(ResumeStep, EachStepLeftResumesAtTheStartOfItsBlock)
{
    // Names must match exactly: a capital letter or a trailing space makes the name unknown, and
    // an unknown name gives back the second argument.
    const ResumeCase cases[] = {
        {"privacy_policy", TutorialStep::start_step},
        {"start_step", TutorialStep::start_step},
        {"run_point_boss", TutorialStep::start_step},
        {"fight_grim", TutorialStep::select_drop_area},
        {"win_screen", TutorialStep::select_drop_area},
        {"select_drop_area", TutorialStep::first_show_battle},
        {"first_show_battle", TutorialStep::enter_name},
        {"win_screen_battle", TutorialStep::enter_name},
        {"enter_name", TutorialStep::tap_trophy_road},
        {"tap_trophy_road", TutorialStep::tap_trophy_road},
        {"claim_trophy_road", TutorialStep::tap_hero_menu},
        {"tap_select_hero", TutorialStep::tap_hero_menu},
        {"tap_upgrade_hero", TutorialStep::tap_battle},
        {"tap_battle", TutorialStep::tap_battle},
        // No step: the resume step stays where it was.
        {"empty", TutorialStep::privacy_policy},
        {"", TutorialStep::privacy_policy},
        {"Fight_Grim", TutorialStep::privacy_policy},
        {"fight_grim ", TutorialStep::privacy_policy},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResumeStep(c.lastStepLeft, TutorialStep::privacy_policy), c.resumesAt) << c.lastStepLeft;
    // A different second argument shows that the result for an unknown name is the caller's step
    // and not a fixed privacy_policy.
    EXPECT_EQ(ResumeStep("nonsense", TutorialStep::tap_hero_menu), TutorialStep::tap_hero_menu);
}

TEST(ResumeStep, StepNamesGoOutAsTheBackendKnowsThem)
{
    // The cast relies on the step values running from 0 to TutorialStepCount - 1 without gaps; a
    // step whose name does not parse back to itself fails with its value printed.
    for (int value = 0; value < TutorialStepCount; ++value)
    {
        const auto step = static_cast<TutorialStep>(value);
        EXPECT_EQ(ParseStep(StepName(step)), step) << value;
    }
    EXPECT_EQ(StepName(TutorialStep::right_joystick_melee_attack), "right_joystick_melee_attack");
    // Analytics names carry this value plus one, so renumbering the steps would also change the
    // event names expected further down.
    EXPECT_EQ(ValueOf(TutorialStep::tap_battle), 27);
}

// --- start-up ---

// The tutorial battle's scene needs its set.
class NewUserTutorialTest : public FirstBattleTest
{
protected:
    // The base constructor has already run, so this clears any step it chose. With no value,
    // TutorialTest::BeforeStart seeds no user.
    NewUserTutorialTest() { lastStepLeft.reset(); }
};

TEST_F(NewUserTutorialTest, StartUpShowsTheTermsAndTheirCloseLeadsIntoTheTutorialBattle)
{
    RunUntilStep(TutorialStep::privacy_policy);
    EXPECT_TRUE(tutorial().IsActive());
    auto* terms = OpenModal<UI::TermsModal>();
    ASSERT_NE(terms, nullptr);
    EXPECT_FALSE(MenuLoaded());

    terms->Close();
    RunUntilStep(TutorialStep::start_step);
    RunUntil([&] { return world.sceneManager().GetSceneByName("Tutorial") != nullptr; });
    // Three seconds of game time after the scene is up, the chain moves on by itself.
    RunUntilStep(TutorialStep::left_joystick);
    // The record changes only once the report has reached the backend, so it is waited for.
    // left_joystick is current but not yet left, which is why just two events exist.
    RunUntil([&] { return StandInRecord()["tutorialStep"] == "start_step"; });
    EXPECT_EQ(StepEvents().size(), 2u);
    EXPECT_EQ(StepEvents()[0].first, "2_privacy_policy");
    EXPECT_EQ(StepEvents()[1].first, "3_start_step");
    EXPECT_TRUE(errors.empty());
}

class SkipTutorialTest : public TutorialTest
{
protected:
    // Set in the constructor because BeforeStart reads the flag while SetUp is still starting the
    // game.
    SkipTutorialTest() { skipTutorial = true; }
};

TEST_F(SkipTutorialTest, TheBackendHearsTheTutorialPassedAndTheMenuFollows)
{
    ReachTheMenu();
    // Both conditions are awaited together, so the test does not depend on whether the request or
    // the end of the tutorial is seen first.
    RunUntil([&] { return !tutorial().IsActive() && Requested("v1/tutorial/set-tutorial-passed") == 1; });
    EXPECT_EQ(tutorial().StateMachine(), nullptr);
    EXPECT_EQ(StandInRecord()["isTutorialPassed"], true);
    EXPECT_EQ(Requested("v1/tutorial/end-tutorial-step"), 0);
}

struct StartCase
{
    const char* lastStepLeft;
    TutorialStep entered;
    bool inTheMenu;
};

class ResumeTest : public TutorialTest, public ::testing::WithParamInterface<StartCase>
{
protected:
    void BeforeStart() override
    {
        // Must come before the base call, which reads lastStepLeft to seed the user.
        lastStepLeft = GetParam().lastStepLeft;
        TutorialTest::BeforeStart();
    }
};

TEST_P(ResumeTest, StartUpEntersTheResumeStepWhereItIsPlayed)
{
    const StartCase& c = GetParam();
    // The first step entered, and whether the menu was up by then.
    std::optional<std::pair<TutorialStep, bool>> first;
    Engine::Disposable watch;
    RunUntil(
        [&]
        {
            // The chain appears only during start-up, so each pass looks for it until a step has
            // been caught.
            if (tutorial().StateMachine() != nullptr && !watch.IsDisposed() && !first)
                watch = machine().CurrentStateProperty().Subscribe(
                    [&](TutorialStep entered)
                    {
                        // A chain that has not started stands at empty, which does not count as
                        // entered. MenuLoaded is read inside the callback because the menu could
                        // finish loading between the entry and a later check.
                        if (entered != TutorialStep::empty && !first)
                            first = {entered, MenuLoaded()};
                    });
            return first.has_value();
        });
    // The callback holds references to this test's locals, so it must be gone before they are.
    watch.Dispose();
    EXPECT_EQ(first->first, c.entered);
    EXPECT_EQ(first->second, c.inTheMenu);
    EXPECT_TRUE(tutorial().IsActive());
}

// The step name becomes the test's name, so two cases with the same lastStepLeft would clash.
INSTANTIATE_TEST_SUITE_P(Steps, ResumeTest,
                         ::testing::Values(StartCase{"fight_grim", TutorialStep::select_drop_area, false},
                                           StartCase{"win_screen_battle", TutorialStep::enter_name, true},
                                           StartCase{"claim_trophy_road", TutorialStep::tap_hero_menu, true},
                                           StartCase{"tap_battle", TutorialStep::tap_battle, true}),
                         [](const auto& row) { return std::string(row.param.lastStepLeft); });

// --- the chain, in the menu ---

class MenuTutorialTest : public TutorialTest
{
protected:
    // tap_upgrade_hero resumes at tap_battle, the step SetUp waits for.
    MenuTutorialTest() { lastStepLeft = "tap_upgrade_hero"; }
    void SetUp() override
    {
        TutorialTest::SetUp();
        RunUntilStep(TutorialStep::tap_battle);
        // Start-up leaves requests and events of its own; clearing both lets the tests count from
        // zero at tap_battle.
        backend->ClearRequests();
        local.analytics.Clear();
    }
};

TEST_F(MenuTutorialTest, TheLastStepSendsNoReportAndEndsTheTutorialWhenTheBackendAnswers)
{
    machine().Next();
    // Still active until the backend's answer arrives.
    EXPECT_TRUE(tutorial().IsActive());
    EXPECT_EQ(step(), TutorialStep::tap_battle);
    RunUntil([&] { return !tutorial().IsActive(); });
    EXPECT_EQ(Requested("v1/tutorial/set-tutorial-passed"), 1);
    EXPECT_EQ(Requested("v1/tutorial/end-tutorial-step"), 0);
    EXPECT_TRUE(StepEvents().empty());
    EXPECT_EQ(StandInRecord()["isTutorialPassed"], true);
    // Scenes loaded from now on hear nothing of it.
    bool delivered = false;
    tutorial().GetStateMachine().Subscribe([&](TutorialStateMachine*) { delivered = true; });
    EXPECT_FALSE(delivered);
}

TEST_F(MenuTutorialTest, AFailedPassedCallStillEndsTheTutorial)
{
    // The scripted 500 reaches the player as one ErrorMessage, which the fixture collects in
    // errors, and the tutorial ends all the same.
    backend->SetReply("POST", "v1/tutorial/set-tutorial-passed", 500, "down");
    machine().Next();
    RunUntil([&] { return !tutorial().IsActive(); });
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MenuTutorialTest, EachStepLeftIsReportedWithItsNumberPlusOneAndTheWholeSecondsSinceTheLast)
{
    struct Case
    {
        double seconds;
        std::int64_t reported;
    };
    const Case cases[] = {{4.4, 4}, {4.5, 4}, {5.5, 6}, {2.5, 2}, {3.5, 4}};
    machine().Enter(TutorialStep::left_joystick);  // leaves tap_battle: the clock starts over
    // A whole second of real time, so the lengths below add up exactly.
    const float now = world.time().realtimeSinceStartup();
    // With now at 7.3 the frame lasts 1.7 seconds and the clock lands on 9.
    runner.RunFrame(std::ceil(now) + 1.0 - now);
    // Entering the current step again counts as leaving it, so this restarts the measured time on
    // the whole second. Its own event is cleared before the cases begin.
    machine().Enter(TutorialStep::left_joystick);
    local.analytics.Clear();
    for (const Case& c : cases)
    {
        runner.RunFrame(c.seconds);
        machine().Enter(TutorialStep::left_joystick);
        ASSERT_EQ(StepEvents().size(), 1u);
        EXPECT_EQ(StepEvents()[0], (std::pair<std::string, std::int64_t>{"4_left_joystick", c.reported}))
            << c.seconds;
        local.analytics.Clear();
    }
    RunUntil([&] { return StandInRecord()["tutorialStep"] == "left_joystick"; });
}

TEST_F(MenuTutorialTest, AStepCompletesOnlyFromItsOwnStateAndLeavingItEndsItsWatches)
{
    machine().Enter(TutorialStep::tap_trophy_road);
    // Another step's late completion moves nothing.
    machine().GetState<OpenBoxState>().Complete();
    machine().GetState<TapBattleState>().Complete();
    EXPECT_EQ(step(), TutorialStep::tap_trophy_road);
    machine().GetState<TapTrophyRoadState>().Complete();
    EXPECT_EQ(step(), TutorialStep::claim_trophy_road);

    // Left before its reward came: the reward later completes nothing.
    machine().Enter(TutorialStep::tap_upgrade_hero);
    // The step is checked right after publishing, with no frame in between, so a watch that was
    // still alive would already have moved the chain.
    Engine::MessageBroker::Of(world).Publish(RewardItemsMessage({}));
    EXPECT_EQ(step(), TutorialStep::tap_upgrade_hero);
    // Left before the coins changed, likewise.
    machine().Enter(TutorialStep::tap_hero_menu);
    auto& user = *project().Resolve<UserService>().User();
    API::UserDto record;
    auto currencies = std::make_shared<API::CurrenciesDto>();
    // The amount has to differ from the current one, otherwise there would be no change for a
    // leftover watch to react to.
    currencies->soft = user.SoftCurrency().Value() + 5;
    record.currencies = currencies;
    project().Resolve<UserService>().UpdateUser(record, "test");
    EXPECT_EQ(step(), TutorialStep::tap_hero_menu);

    // While current, each completes its own step.
    machine().Enter(TutorialStep::claim_trophy_road);
    // The same message that did nothing above now moves the chain, so the earlier silence came
    // from having left the step and not from the message.
    Engine::MessageBroker::Of(world).Publish(RewardItemsMessage({}));
    EXPECT_EQ(step(), TutorialStep::open_box);
}

TEST_F(MenuTutorialTest, ANewInitDropsTheOldChainWithWhatWatchedIt)
{
    TutorialStateMachine* old = &machine();
    machine().Enter(TutorialStep::claim_trophy_road);
    // Leaving tap_battle through Enter does send a report. It is awaited before the clearing
    // below, so that it cannot arrive late and be counted for the new chain.
    RunUntil([&] { return Requested("v1/tutorial/end-tutorial-step") == 1; });
    local.analytics.Clear();
    backend->ClearRequests();

    // Init only prepares the chain: enter_name sets the initial step to tap_trophy_road, but the
    // current step stays empty until one is entered.
    tutorial().Init("enter_name");
    ASSERT_NE(tutorial().StateMachine(), nullptr);
    EXPECT_NE(tutorial().StateMachine(), old);
    EXPECT_EQ(step(), TutorialStep::empty);
    EXPECT_EQ(tutorial().InitialStep(), TutorialStep::tap_trophy_road);
    // The old chain's reward watch is gone; the new chain has not started.
    Engine::MessageBroker::Of(world).Publish(RewardItemsMessage({}));
    EXPECT_EQ(step(), TutorialStep::empty);
    // The new chain reports its own steps, once each.
    machine().Enter(TutorialStep::tap_trophy_road);
    machine().Enter(TutorialStep::claim_trophy_road);
    // Entering from empty reports nothing, so the single event belongs to leaving tap_trophy_road,
    // whose value 19 gives the 20. A second event would mean the old chain was still reporting.
    ASSERT_EQ(StepEvents().size(), 1u);
    EXPECT_EQ(StepEvents()[0].first, "20_tap_trophy_road");
    RunUntil([&] { return Requested("v1/tutorial/end-tutorial-step") == 1; });
    // The wait above ends at the first request; these frames give a duplicate time to show up.
    runner.RunFrames(5);
    EXPECT_EQ(Requested("v1/tutorial/end-tutorial-step"), 1);
}

// --- failures ---

class RefusedBattleTest : public TutorialTest
{
protected:
    void BeforeStart() override
    {
        lastStepLeft = "fight_grim";
        TutorialTest::BeforeStart();
        // Scripted before the game starts, so the very first request for a battle is refused.
        backend->SetReply("POST", "v1/battle/create-battle", 500, "no battle");
    }
};

TEST_F(RefusedBattleTest, ABattleTheBackendDidNotCreateOffersTheLaunchErrorRetry)
{
    RunUntilStep(TutorialStep::select_drop_area);
    RunUntil([&] { return OpenModal<UI::LaunchErrorModal>() != nullptr; });
    EXPECT_EQ(step(), TutorialStep::select_drop_area);
    // Retry starts up again and the battle is asked for once more.
    backend->ClearScript();
    OpenModal<UI::LaunchErrorModal>()->Retry();
    // The requests were not cleared, so two means the refused one plus the one from the retry.
    RunUntil([&] { return Requested("v1/battle/create-battle") == 2; });
    EXPECT_EQ(step(), TutorialStep::select_drop_area);
}

}  // namespace
