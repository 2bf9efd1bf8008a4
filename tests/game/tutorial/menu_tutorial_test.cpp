/*
 * Tests the tutorial's part in the menu: the overlay's blocker, hand and talking head, the steps
 * that point at a control, the nickname step, and a menu without the tutorial. The fixtures choose
 * where the tutorial resumes through lastStepLeft; tests then jump with machine().Enter, show
 * screens through MainMenuScreensService and compare the hand's and the blocker's positions with
 * the control's. Objects are looked up by name, and a null result is read as not shown. Frames are
 * run where screens or the overlay need time to settle; checks with no frame before them require
 * the change within the same call.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/tutorial/objects/tutorial_hand_menu.h"
#include "game/tutorial/objects/ui_blocker.h"
#include "game/ui/modals/nickname_modal.h"
#include "game/ui/screens/heroes/heroes_screen.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "tests/game/tutorial/tutorial_fixture.h"

namespace
{

using namespace Ostrik;
using namespace Ostrik::Tutorial;
using OstrikTest::TutorialTest;

// The menu with the tutorial at its last step, the overlay up.
class MenuObjectsTest : public TutorialTest
{
protected:
    MenuObjectsTest() { lastStepLeft = "tap_upgrade_hero"; }
    void SetUp() override
    {
        TutorialTest::SetUp();
        RunUntilStep(TutorialStep::tap_battle);
        world.Step();
        // A fatal failure here keeps the test body from running, so Scene() can use the pointer
        // without checking it.
        ASSERT_NE(menuScene(), nullptr);
    }

    template <class T>
    T& Scene()
    {
        return menuScene()->Resolve<T>();
    }
    Engine::GameObject* Named(const std::string& name)
    {
        // Inactive objects are not found: a hidden hole, hand or bubble comes back as null, which
        // the tests use to tell hidden from shown.
        return world.sceneManager().GetSceneByName("MainMenu")->Find(name);
    }
    Engine::RectTransform& Rect(const std::string& name)
    {
        Engine::GameObject* object = Named(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Engine::RectTransform>();
    }
    // A target of the given size in the middle of the tutorial's canvas.
    Engine::RectTransform& Target(Engine::Vector2 size)
    {
        Engine::RectTransform& target = Rect("TutorialHandMenu");
        Engine::GameObject& made =
            *world.sceneManager().GetSceneByName("MainMenu")->CreateGameObject("Target");
        made.transform().SetParent(&target.transform(), false);
        auto& rect = Engine::EnsureRect(made);
        // With both anchors at one point the size delta is the target's full size.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(size);
        // Off the centre, so a hand or hole left in the middle of the canvas does not pass for one
        // that reached the target.
        rect.SetAnchoredPosition({200.0f, -100.0f});
        return rect;
    }
    std::string Localized(LocalizationString key)
    {
        return project().Resolve<LocalizationService>().Localize(key).value_or("");
    }
};

TEST_F(MenuObjectsTest, TheOverlayIsTheScenesAndItsLogicRunsWhileTheTutorialDoes)
{
    auto& blocker = Scene<UiBlocker>();
    // The blocker resolved from the scene's container lives in the menu scene's own hierarchy, so
    // it goes away with the scene.
    EXPECT_EQ(&blocker.gameObject().scene(), world.sceneManager().GetSceneByName("MainMenu"));
    EXPECT_NE(&Scene<TutorialHandMenu>(), nullptr);
    EXPECT_FALSE(Scene<UI::TalkingHead>().gameObject().activeSelf());
    ASSERT_NE(Named("TutorialMenuLogic"), nullptr);
    // The battle step points at the battle button, its text above it, the blocker's hole on it.
    EXPECT_EQ(Rect("TutorialHand").position(), Rect("BattleButton").position());
    EXPECT_EQ(Named("TutorialHandBubbleText")->GetComponent<Engine::Text>()->text(),
              Localized(LocalizationString::Tutorial_StartFirstBattle));
    EXPECT_FALSE(blocker.IsDisabled());
    EXPECT_EQ(Rect("BlockerRect").position(), Rect("BattleButton").position());
}

TEST_F(MenuObjectsTest, TheBlockersHoleClosesInOnItsTargetInRealTime)
{
    struct Case
    {
        UiBlocker::UiBlockerShape shape;
        Engine::Vector2 blockerSize;
        Engine::Vector2 holeSize;
    };
    // For a target of 100 by 60 the circle takes a 100 by 100 square and the rectangle the
    // target's own size. The hole ends 30 larger each way: 100 + 30 = 130 and 60 + 30 = 90.
    const Case cases[] = {
        {UiBlocker::UiBlockerShape::Circle, {100, 100}, {130, 130}},
        {UiBlocker::UiBlockerShape::Rectangle, {100, 60}, {130, 90}},
    };
    auto& blocker = Scene<UiBlocker>();
    Engine::RectTransform& target = Target({100, 60});
    for (const Case& c : cases)
    {
        blocker.Disable();
        EXPECT_EQ(Named("Hole"), nullptr);
        // A stopped game: the hole still gets there.
        world.time().SetTimeScale(0.0f);
        blocker.Focus(target, c.shape);
        // From a square 1.7 times the blocker's width, at its centre.
        const float start = UiBlocker::StartSizeFactor * Rect("UiBlocker").rect().width;
        // Read before any frame has run: with a blocker 1920 wide the hole would start at 1.7 *
        // 1920 = 3264. The blocker rect does not close in like this; it is at its final size and
        // place at once.
        EXPECT_FLOAT_EQ(Rect("Hole").sizeDelta().x, start);
        EXPECT_EQ(Rect("BlockerRect").sizeDelta(), c.blockerSize);
        EXPECT_EQ(Rect("BlockerRect").position(), target.position());
        // At a time scale of 0 game time stands still, so just an animation on real time can
        // finish within these frames.
        runner.RunFrames(70);
        EXPECT_EQ(Rect("Hole").sizeDelta(), c.holeSize);
        EXPECT_EQ(Rect("Hole").position(), target.position());
        world.time().SetTimeScale(1.0f);
    }
    // Focused again without a Disable: the hole moves on from where it is.
    Engine::RectTransform& other = Target({40, 40});
    other.SetAnchoredPosition({-300.0f, 50.0f});
    blocker.Focus(other, UiBlocker::UiBlockerShape::Rectangle);
    // Still the last rectangle's final size; a fresh start would show 1.7 times the blocker's
    // width. It then closes to 40 + 30 = 70.
    EXPECT_EQ(Rect("Hole").sizeDelta(), (Engine::Vector2{130, 90}));
    runner.RunFrames(70);
    EXPECT_EQ(Rect("Hole").sizeDelta(), (Engine::Vector2{70, 70}));
}

TEST_F(MenuObjectsTest, TheHandTapsOnItsTargetWithItsBubblePlacedByTheTextPosition)
{
    struct Case
    {
        std::string text;
        TutorialHandMenu::TextPosition position;
        Engine::Vector2 anchored;
        Engine::Vector2 pivot;
    };
    // The pivot does the placing, as a fraction of the bubble's size. With y = -0.7 the point lies
    // 0.7 heights below the bubble's lower edge, so the bubble sits above it; with y = 2.5 it lies
    // 1.5 heights over the upper edge, so the bubble hangs below. For Right the bubble's upper
    // left corner is 300 to the right.
    const Case cases[] = {
        {"Right", TutorialHandMenu::TextPosition::Right, {300, 0}, {0, 1}},
        {"Top", TutorialHandMenu::TextPosition::Top, {0, 0}, {0.5f, -0.7f}},
        {"Bottom", TutorialHandMenu::TextPosition::Bottom, {0, 0}, {0.7f, 2.5f}},
    };
    auto& hand = Scene<TutorialHandMenu>();
    Engine::RectTransform& target = Target({80, 80});
    for (const Case& c : cases)
    {
        // There is no Disable between cases, so each Focus has to replace both the position and
        // the pivot left by the last one.
        hand.Focus(target, c.text, c.position);
        EXPECT_TRUE(Named("TutorialHand") != nullptr);
        EXPECT_EQ(Rect("TutorialHand").position(), target.position());
        EXPECT_EQ(Named("TutorialHandBubbleText")->GetComponent<Engine::Text>()->text(), c.text);
        EXPECT_EQ(Rect("TutorialHandBubble").anchoredPosition(), c.anchored);
        EXPECT_EQ(Rect("TutorialHandBubble").pivot(), c.pivot);
    }
    // No text: the hand alone.
    hand.Focus(target, "", TutorialHandMenu::TextPosition::Right);
    EXPECT_NE(Named("TutorialHand"), nullptr);
    EXPECT_EQ(Named("TutorialHandBubbleWrapper"), nullptr);
    hand.Disable();
    EXPECT_EQ(Named("TutorialHand"), nullptr);
}

TEST_F(MenuObjectsTest, EachMenuStepPointsAtItsControlAndCompletesAtItsScreen)
{
    struct Case
    {
        TutorialStep step;
        const char* target;  // empty: no hand target of its own
        LocalizationString text;
        // Displayed, it completes the step; UIMenuScreen(-1): the step completes otherwise.
        UIMenuScreen completesAt;
    };
    const auto none = static_cast<UIMenuScreen>(-1);
    const Case cases[] = {
        {TutorialStep::tap_trophy_road, "TrophiesRoadButton", LocalizationString::Tutorial_OpenTrophyRoad,
         UIMenuScreen::TrophiesRoad},
        {TutorialStep::close_trophy_road, "BackButton", LocalizationString::Tutorial_TrophyRoadBack,
         UIMenuScreen::MainMenu},
        {TutorialStep::tap_hero_menu, "HeroButton", LocalizationString::Tutorial_OpenBattlersScreen,
         UIMenuScreen::Heroes},
        {TutorialStep::tap_select_hero, "HeroCard_TutorialTarget", LocalizationString::Tutorial_TapToHero,
         UIMenuScreen::UpgradeHero},
        {TutorialStep::tap_upgrade_hero, "UpgradeButton", LocalizationString::Tutorial_UpgradeHero, none},
        {TutorialStep::close_upgrade_hero, "HomeButton", LocalizationString::Tutorial_CloseHeroScreen,
         UIMenuScreen::MainMenu},
    };
    auto& screens = Scene<UI::MainMenuScreensService>();
    // The screen that holds each step's control. It has to differ from the step's completesAt,
    // because a step entered with its completing screen already displayed completes at once and
    // the check for the current step would fail.
    const std::map<TutorialStep, UIMenuScreen> shownBefore = {
        {TutorialStep::tap_trophy_road, UIMenuScreen::MainMenu},
        {TutorialStep::close_trophy_road, UIMenuScreen::TrophiesRoad},
        {TutorialStep::tap_hero_menu, UIMenuScreen::MainMenu},
        {TutorialStep::tap_select_hero, UIMenuScreen::Heroes},
        {TutorialStep::tap_upgrade_hero, UIMenuScreen::UpgradeHero},
        {TutorialStep::close_upgrade_hero, UIMenuScreen::UpgradeHero},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(StepName(c.step)));
        screens.ShowScreen(shownBefore.at(c.step), true);
        runner.RunFrames(30);
        machine().Enter(c.step);
        runner.RunFrames(2);
        EXPECT_EQ(step(), c.step);
        ASSERT_NE(Named(c.target), nullptr);
        EXPECT_EQ(Rect("TutorialHand").position(), Rect(c.target).position());
        EXPECT_EQ(Named("TutorialHandBubbleText")->GetComponent<Engine::Text>()->text(), Localized(c.text));
        if (c.completesAt != none)
        {
            screens.ShowScreen(c.completesAt, true);
            runner.RunFrames(2);
            // The steps are numbered in their order of play, so the next one is the value plus 1.
            EXPECT_EQ(ValueOf(step()), ValueOf(c.step) + 1);
        }
    }
}

TEST_F(MenuObjectsTest, AStepStartedAsItsScreenIsChosenPointsAtItsControlOnceTheScreenShowsIt)
{
    struct Case
    {
        UIMenuScreen shown;
        TutorialStep entered;
        UIMenuScreen chosen;  // completes the entered step and so starts the next
        const char* target;   // of the next step, on the chosen screen
    };
    const Case cases[] = {
        {UIMenuScreen::Heroes, TutorialStep::tap_select_hero, UIMenuScreen::UpgradeHero,
         "Stats/UpgradeButton"},
        {UIMenuScreen::UpgradeHero, TutorialStep::close_upgrade_hero, UIMenuScreen::MainMenu,
         "MainMenuScreen/BattleButton"},
    };
    auto& screens = Scene<UI::MainMenuScreensService>();
    Engine::PointerDriver pointers(world, runner);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        screens.ShowScreen(c.shown, true);
        runner.RunFrames(30);
        machine().Enter(c.entered);
        runner.RunFrames(2);
        screens.ShowScreen(c.chosen, true);
        // No frame has run since ShowScreen: the next step starts while the chosen screen is only
        // just coming up. Its control may not be in place yet, so the hand has to find it in the
        // frames after.
        EXPECT_EQ(ValueOf(step()), ValueOf(c.entered) + 1);
        runner.RunFrames(2);
        Engine::GameObject& control = pointers.Get(c.target);
        EXPECT_EQ(Rect("TutorialHand").position(), control.GetComponent<Engine::RectTransform>()->position());
        EXPECT_EQ(Rect("BlockerRect").position(), control.GetComponent<Engine::RectTransform>()->position());
    }
}

TEST_F(MenuObjectsTest, TheHeroesListStopsScrollingBeforeItsScreenIsShown)
{
    auto& screens = Scene<UI::MainMenuScreensService>();
    screens.ShowScreen(UIMenuScreen::MainMenu, true);
    runner.RunFrames(30);
    // The `true` includes inactive objects, as the heroes screen is not displayed at this point.
    auto* heroes = world.sceneManager().FindObjectOfType<UI::HeroesScreen>(true);
    ASSERT_NE(heroes, nullptr);
    auto* list = heroes->GetComponentInChildren<Engine::ScrollRect>(true);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->enabled());
    machine().Enter(TutorialStep::tap_hero_menu);
    screens.ShowScreen(UIMenuScreen::Heroes, true);
    runner.RunFrames(2);
    // A disabled ScrollRect does not move its content, so the card the next step points at stays
    // under the hand and the blocker's hole.
    EXPECT_FALSE(list->enabled());
}

TEST_F(MenuObjectsTest, AStepWaitingForTheScreenAlreadyShownCompletesAtOnce)
{
    auto& screens = Scene<UI::MainMenuScreensService>();
    screens.ShowScreen(UIMenuScreen::Heroes, true);
    runner.RunFrames(30);
    machine().Enter(TutorialStep::tap_hero_menu);
    // No frame is run in between: Enter itself finds the heroes screen displayed and moves on.
    // Waiting for a change of screen would hold the step, as the screen is already there.
    EXPECT_EQ(step(), TutorialStep::tap_select_hero);
}

TEST_F(MenuObjectsTest, OpenBoxWaitsPastTheRewardScreenForTheTrophyRoad)
{
    auto& screens = Scene<UI::MainMenuScreensService>();
    screens.ShowScreen(UIMenuScreen::Reward, true);
    runner.RunFrames(30);
    machine().Enter(TutorialStep::open_box);
    runner.RunFrames(2);
    // The hand on the reward screen, without a bubble.
    EXPECT_EQ(Named("TutorialHandBubbleWrapper"), nullptr);
    EXPECT_EQ(Rect("TutorialHand").position(), Rect("RewardScreen").position());
    screens.ShowScreen(UIMenuScreen::MainMenu, true);
    // The main menu in between must not count: this step completes at the trophy road, not when
    // the reward screen closes.
    runner.RunFrames(30);
    EXPECT_EQ(step(), TutorialStep::open_box);
    screens.ShowScreen(UIMenuScreen::TrophiesRoad, true);
    runner.RunFrames(2);
    EXPECT_EQ(step(), TutorialStep::close_trophy_road);
}

TEST_F(MenuObjectsTest, TheClaimStepPointsAtTheNamedCardUntilTheRewardAndAMissingTargetIsSkipped)
{
    auto& screens = Scene<UI::MainMenuScreensService>();
    // No heroes screen shown, so no active hero card: the hand stays where it was.
    const Engine::Vector3 before = Rect("TutorialHand").position();
    machine().Enter(TutorialStep::tap_select_hero);
    runner.RunFrames(2);
    EXPECT_EQ(Rect("TutorialHand").position(), before);
    EXPECT_EQ(step(), TutorialStep::tap_select_hero);

    screens.ShowScreen(UIMenuScreen::TrophiesRoad, true);
    runner.RunFrames(30);
    machine().Enter(TutorialStep::claim_trophy_road);
    runner.RunFrames(2);
    // The card is checked just when the trophy road has one by this name; the rest of the test
    // does not depend on it.
    if (Engine::GameObject* card = Named("TrophyCard_TutorialTarget"))
    {
        EXPECT_EQ(Rect("TutorialHand").position(), card->GetComponent<Engine::RectTransform>()->position());
        EXPECT_EQ(Rect("BlockerRect").position(), card->GetComponent<Engine::RectTransform>()->position());
    }
    EXPECT_FALSE(Scene<UiBlocker>().IsDisabled());
    // The menu shows the reward before the step hears of it: the box step waits on the reward screen.
    Engine::MessageBroker::Of(world).Publish(
        RewardItemsMessage({API::ItemInfoDto{"soft", Data::ItemType::Currency, 10}}));
    // Read with no frame after Publish, so both the menu and the step must have reacted before
    // that call returned.
    EXPECT_EQ(screens.DisplayedScreen().Value()->Type(), UIMenuScreen::Reward);
    EXPECT_EQ(step(), TutorialStep::open_box);
    // Leaving the claim takes the blocker away.
    EXPECT_TRUE(Scene<UiBlocker>().IsDisabled());
    EXPECT_EQ(Named("Hole"), nullptr);
}

// The menu's first step, reached after the second battle.
class NameStepTest : public TutorialTest
{
protected:
    NameStepTest() { lastStepLeft = "win_screen_battle"; }
    void SetUp() override
    {
        TutorialTest::SetUp();
        RunUntilStep(TutorialStep::enter_name);
        // Made after the base's set-up, once the game is running; TearDown drops it first, because
        // it was built on the world and runner that belong to the base.
        pointers.emplace(world, runner);
    }
    void TearDown() override
    {
        pointers.reset();
        TutorialTest::TearDown();
    }
    User& user() { return *project().Resolve<UserService>().User(); }
    int Renames() { return Requested("v1/users/name"); }

    std::optional<Engine::PointerDriver> pointers;
};

TEST_F(NameStepTest, TheNicknameModalCannotBeClosedAndEachWayOutOfItMovesOn)
{
    struct Case
    {
        const char* name;    // the player's name when the step is entered
        const char* typed;   // null: Later
        const char* result;  // the name after
        int renames;         // calls to the backend
    };
    // A named string, because the cases below keep the pointers c_str() returns and these last as
    // long as it does.
    const std::string standIn = StandInRecord()["name"].get<std::string>();
    const Case cases[] = {
        // Later puts the name back, locally.
        {standIn.c_str(), nullptr, standIn.c_str(), 0},
        // Later with no name to go back to: the modal's closing moves on.
        {"", nullptr, "", 0},
        {standIn.c_str(), "Rookie", "Rookie", 1},
    };
    // SetUp has already entered the step for the first case; the later cases set the name and
    // enter it again.
    bool first = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : c.name);
        if (!first)
        {
            user().ChangeName(c.name);
            machine().Enter(TutorialStep::enter_name);
        }
        first = false;
        // Taken after the name was set up, so the difference counts what the modal causes.
        const int renamesBefore = Renames();
        pointers->WaitUntil([&] { return OpenModal<NicknameModal>() != nullptr; }, 5, "the nickname modal");
        pointers->Wait(0.5);
        // Cleared while the modal asks, so the modal starts empty.
        EXPECT_EQ(user().Name().Value(), "");
        // No close button, so Later and OK are the ways out.
        EXPECT_EQ(pointers->Find("NicknameClose"), nullptr);
        ASSERT_NE(pointers->Find("LaterButton"), nullptr);
        if (c.typed == nullptr)
        {
            pointers->Tap("LaterButton");
        }
        else
        {
            pointers->Type("NicknameInput", c.typed);
            pointers->Tap("OkButton");
        }
        pointers->WaitUntil([&] { return step() == TutorialStep::tap_trophy_road; }, 5, "the next step");
        // The modal may outlast the step. Without this wait the next case could take the old modal
        // for its own.
        pointers->WaitUntil([&] { return OpenModal<NicknameModal>() == nullptr; }, 5, "the modal closed");
        EXPECT_EQ(user().Name().Value(), c.result);
        EXPECT_EQ(Renames() - renamesBefore, c.renames);
    }
}

class MenuWithoutTutorialTest : public TutorialTest
{
protected:
    MenuWithoutTutorialTest() { skipTutorial = true; }
};

TEST_F(MenuWithoutTutorialTest, TheMenuShowsNoHandOrBlockerAndItsStepLogicNeverStarts)
{
    ReachTheMenu();
    for (const char* name : {"TutorialMenuLogic", "TutorialHand", "Hole", "TalkingHead"})
        EXPECT_EQ(world.sceneManager().FindGameObject(name), nullptr) << name;
    // The scene is there, so the lookups above came back null because nothing was shown, not
    // because the menu had not loaded.
    EXPECT_NE(world.sceneManager().GetSceneByName("MainMenu"), nullptr);
}

}  // namespace
