/*
 * Plays the home screen from the battle button to the hero preview and checks screens, panels and
 * backend requests. The fixture brings the game to the menu before each test and then builds a
 * pointer driver on the running world. Taps go through that driver, while some tests switch
 * screens directly through the screens service. State is read from the live objects of the menu
 * scene, so such reads come before a test leaves the menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/math/mathf.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "game/core/api/records.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/money_view.h"
#include "game/ui/screens/home/hero_preview.h"
#include "game/ui/screens/home/main_menu_screen.h"
#include "game/ui/screens/home/menu_panels.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

// The shipped menu, composed as the game composes it, played through the pointer driver.
class HomeScreenTest : public OstrikTest::InterfaceCompositionTest
{
protected:
    // The order matters: the base builds the world, the game then reaches the menu, and only then
    // is there an interface for the driver to act on.
    void SetUp() override
    {
        InterfaceCompositionTest::SetUp();
        ReachTheMenu();
        pointers.emplace(world, runner);
    }
    void TearDown() override
    {
        // The driver was built on the world and the runner, so it goes before the base takes its
        // setup down.
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }

    UI::MainMenuScreensService& screens() { return menuScene()->Resolve<UI::MainMenuScreensService>(); }
    OstrikButton& battleButton()
    {
        return *pointers->Get<UI::MainMenuScreen>("MainMenuScreen").StartBattleButton();
    }
    // Counts the requests whose path begins with the given text; rfind with position 0 can match
    // only at the start. Anything that follows the prefix in a path is therefore ignored.
    int CallsTo(const std::string& path) const
    {
        int calls = 0;
        for (const auto& request : backend->Requests())
            calls += request.path.rfind(path, 0) == 0 ? 1 : 0;
        return calls;
    }
    // Optional because the driver can be made only after the menu is reached, later than the
    // fixture's own construction.
    std::optional<Engine::PointerDriver> pointers;
};

// The button is read before the wait, since it belongs to the menu scene that the wait sees go
// away.
TEST_F(HomeScreenTest, TheBattleButtonCreatesABattleAndLeavesTheMenuForTheBattle)
{
    pointers->Tap("MainMenuScreen/BattleButton");
    EXPECT_TRUE(battleButton().Disabled());
    pointers->WaitUntil([&] { return world.sceneManager().GetSceneByName("MainMenu") == nullptr; }, 30,
                        "the menu replaced by the battle's loading screen");
    EXPECT_EQ(CallsTo("v1/battle/create-battle"), 1);
}

TEST_F(HomeScreenTest, AFailedBattleCreationEnablesTheButtonAgainAndEntersNothing)
{
    // The failure is set before the tap, so the very first request meets it.
    backend->SetFailure("POST", "v1/battle/create-battle", DevBackend::Failure::Unavailable);
    pointers->Tap("MainMenuScreen/BattleButton");
    EXPECT_TRUE(battleButton().Disabled());
    pointers->WaitUntil([&] { return !battleButton().Disabled(); }, 10, "the battle button enabled again");
    // Leaves a second for a late step into the battle to show up before the checks that nothing
    // was entered.
    pointers->Wait(1.0);
    EXPECT_EQ(CallsTo("v1/battle/create-battle"), 1);
    EXPECT_EQ(CallsTo("v1/battle/start-battle"), 0);
    // The cast gives null if the game loop has moved on to another kind of state.
    EXPECT_NE(dynamic_cast<MainMenuState*>(project().Resolve<IGameLoop>().CurrentState().Value()), nullptr);

    // The player can try again at once.
    backend->ClearScript();
    // The failed request is still in the list, so the second attempt brings the count to 2.
    pointers->Tap("MainMenuScreen/BattleButton");
    pointers->WaitUntil([&] { return CallsTo("v1/battle/create-battle") == 2; }, 10,
                        "a second create-battle");
}

// The rows run one after another in the same menu, so each also checks that panels of the screen
// before it are gone: energy is shown for UpgradePassive and must be hidden again for Survey.
TEST_F(HomeScreenTest, EachPanelIsShownOnItsScreens)
{
    struct Row
    {
        UIMenuScreen screen;
        bool money, energy, cards;
    };
    const Row rows[] = {
        {UIMenuScreen::UpgradeHero, true, false, true},   {UIMenuScreen::Heroes, false, false, false},
        {UIMenuScreen::TrophiesRoad, true, false, false}, {UIMenuScreen::Shop, true, false, false},
        {UIMenuScreen::Reward, false, false, false},      {UIMenuScreen::UpgradePassive, true, true, false},
        {UIMenuScreen::Survey, false, false, false},      {UIMenuScreen::MainMenu, true, false, false},
    };
    for (const Row& row : rows)
    {
        screens().ShowScreen(row.screen, true);
        pointers->RunFrames(2);
        EXPECT_EQ(pointers->Find("Panels/MoneyPanel") != nullptr, row.money) << NameOf(row.screen);
        EXPECT_EQ(pointers->Find("Panels/EnergyPanel") != nullptr, row.energy) << NameOf(row.screen);
        EXPECT_EQ(pointers->Find("Panels/CommonCardsPanel") != nullptr, row.cards) << NameOf(row.screen);
    }
}

TEST_F(HomeScreenTest, CurrencyFollowsTheUserAndTheCardsPanelDimsAtZero)
{
    auto& user = *project().Resolve<UserService>().User();
    auto& panel = pointers->Get<UI::MoneyPanel>("Panels/MoneyPanel");
    EXPECT_EQ(panel.MoneyView()->Shown(), user.SoftCurrency().Value());  // written at once

    // The cards panel is shown on the hero upgrade screen and not on the home screen, so it is
    // opened before the panel is fetched.
    screens().ShowScreen(UIMenuScreen::UpgradeHero, true);
    pointers->RunFrames(1);
    auto& cards = pointers->Get("Panels/CommonCardsPanel");
    // Only the number of cards differs from the user's present state, so a change of the panel can
    // come from nothing else in the record.
    const auto withCards = [&](int count)
    {
        API::UserDto record;
        auto currencies = std::make_shared<API::CurrenciesDto>();
        currencies->soft = user.SoftCurrency().Value();
        currencies->hard = user.HardCurrency().Value();
        currencies->energy = user.Energy().Value();
        currencies->commonCards = count;
        record.currencies = currencies;
        project().Resolve<UserService>().UpdateUser(record, "test");
    };
    // No frame runs between the merge and the check: the panel must dim as soon as the value
    // changes. Zero gives half opacity and a single card already gives full opacity.
    withCards(0);
    EXPECT_FLOAT_EQ(cards.GetComponent<Engine::CanvasGroup>()->alpha(), 0.5f);
    withCards(1);
    EXPECT_FLOAT_EQ(cards.GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
}

// The press, the drag and the release use the same pointer 0, so together they form one gesture
// that ends over the button as a click would.
TEST_F(HomeScreenTest, ADragTurnsTheHeroBackOnReleaseAndItsClickDoesNotOpenTheHeroes)
{
    pointers->WaitUntil([&] { return screens().DisplayedScreen().Value() != nullptr; }, 5, "the home screen");
    Engine::Transform& models = pointers->Get("HeroPreview/HeroModels").transform();
    const float start = models.localEulerAngles().y;
    pointers->Hold("HeroPreview/HeroButton", 0);
    pointers->DragBy(0, {40, 0});
    // A drag of 40 to the right turns the model by -20 degrees. DeltaAngle takes the shortest way
    // round the circle, so a turn from 10 to 350 counts as -20 and not as 340.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(start, models.localEulerAngles().y), -20.0f, 0.01f);
    pointers->Release(0);
    // The click that ends the drag does not open the heroes screen.
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::MainMenu);
    // The turn back takes time, so the angle is compared with its start only after a second.
    pointers->Wait(1.0);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(start, models.localEulerAngles().y), 0.0f, 0.01f);

    // A tap without a drag does.
    pointers->Tap("HeroPreview/HeroButton");
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::Heroes);
    // Elsewhere the model does not turn.
    pointers->WaitUntil([&] { return pointers->Find("HeroPreview/HeroButton") == nullptr; }, 1,
                        "the preview hidden");
}

}  // namespace
