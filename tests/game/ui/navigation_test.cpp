/*
 * Runs the main menu's navigation on a small JSON layout: four screens, a modal service, and a
 * frame with back and home buttons and a title. The screens service decides which screen is
 * displayed and keeps the history; the frame and the sliding panels follow the screen it displays.
 * Nothing is displayed until the game loop has signalled that the menu was entered and loaded, so
 * nearly all tests begin with Loaded(). Rewards arrive as broker messages and go through the same
 * service. Fakes for analytics, shop and sound record what navigation reports to them.
 */
#include <gtest/gtest.h>

#include "engine/rx/message_broker.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/appearance_effect.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/base_layout.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// The reward screen as navigation sees it.
class RewardScreenStub final : public UIScreen, public IRewardScreen
{
public:
    // Records the call instead of drawing anything. Both vectors grow together, so the same index
    // in each belongs to the same call.
    void ShowRewards(const std::vector<API::ItemInfoDto>& items, bool fromBattle) override
    {
        shown.push_back(items);
        fromBattleFlags.push_back(fromBattle);
    }
    std::vector<std::vector<API::ItemInfoDto>> shown;
    std::vector<bool> fromBattleFlags;
};

class SettingsStub final : public BaseModal
{
};

// The initialiser runs with the other namespace-scope objects, so the type names are known to the
// layout code before a fixture builds its JSON.
const bool stubsRegistered = []
{
    LayoutTypes::Register<RewardScreenStub>("RewardScreenStub");
    // A SettingsModal that is already registered is kept; the plain modal takes the name only if
    // it is free.
    if (LayoutTypes::Lookup("SettingsModal") == nullptr)
        LayoutTypes::Register<SettingsStub>("SettingsModal");
    return true;
}();

// Builds modals without a container, handing each the test's services.
class PlainModalFactory final : public IModalFactory
{
public:
    using IModalFactory::Create;
    // The caller gets the BaseModal found on the root of the built template, and no Construct is
    // called on it.
    BaseModal* Create(const Engine::Template& objectTemplate, Engine::Transform& parent) override
    {
        Engine::GameObject* root = objectTemplate.Build(parent.scene(), &parent);
        return root->GetComponent<BaseModal>();
    }
};

// Returns the JSON of one screen. The name serves both as the object's name and as the target of
// its own canvas group reference, and the type is written as the number of its UIMenuScreen value.
// The node starts inactive, so a screen becomes active only when the service shows it.
std::string ScreenNode(const std::string& name, int type, const std::string& component = "UIScreen")
{
    return R"({"name": ")" + name +
           R"(", "active": false, "components": [{"type": "CanvasGroup"}, {"type": ")" + component +
           R"(", "Type": )" + std::to_string(type) + R"(, "_canvasGroup": "#)" + name + R"("}]})";
}

// Fixture that builds the whole menu inactive, constructs its services and buttons, and only then
// activates it. It stops before the loop signals, so a test can still look at the state before
// loading.
class NavigationTest : public UiTest
{
protected:
    NavigationTest()
    {
        Register(
            R"({"templates": [{"name": "Test/Settings", "root": {"name": "Settings", "components": [{"type": "SettingsModal"}]}}]})");
        // The screen numbers here must match UIMenuScreen: 0 is the main menu, 2 heroes, 5 the
        // shop and 6 the reward screen. The home icon lies inside the Home button and takes no
        // raycasts, so it cannot catch taps meant for the button.
        Build(R"({"name": "Menu", "active": false, "children": [
            {"name": "Modals", "components": [{"type": "GlobalUi", "ModalsRoot": "#ModalsRoot"},
                                              {"type": "ModalsService", "_routeErrors": false, "_modals": ["@Test/Settings"]}],
             "children": [{"name": "ModalsRoot", "components": [{"type": "ModalsRoot"}]}]},
            {"name": "Screens", "components": [{"type": "MainMenuScreensService",
                 "_screens": ["#MainMenuScreen", "#HeroesScreen", "#ShopScreen", "#RewardScreen"]}],
             "children": [)" +
              ScreenNode("MainMenuScreen", 0) + "," + ScreenNode("HeroesScreen", 2) + "," +
              ScreenNode("ShopScreen", 5) + "," + ScreenNode("RewardScreen", 6, "RewardScreenStub") + R"(]},
            {"name": "Frame", "components": [{"type": "BaseLayout", "_returnNavigation": "#Back", "_homeNavigation": "#Home",
                                              "_homeNavigationIconImage": "#HomeIcon", "_homeIcon": "Sprites/Home",
                                              "_settingIcon": "Sprites/Settings", "_titleText": "#Title"}],
             "children": [
               {"name": "Back", "components": [{"type": "BaseButton", "_button": "#Back", "_buttonImage": "#Back",
                  "OnClick": [{"target": "#Frame", "component": "BaseLayout", "handler": "OnReturnNavigationClick"}]},
                  {"type": "Image"}, {"type": "Button"}], "rect": {"size": [100, 100], "position": [-300, 300]}},
               {"name": "Home", "components": [{"type": "BaseButton", "_button": "#Home", "_buttonImage": "#Home",
                  "OnClick": [{"target": "#Frame", "component": "BaseLayout", "handler": "OnHomeNavigationClick"}]},
                  {"type": "Image"}, {"type": "Button"}], "rect": {"size": [100, 100], "position": [300, 300]},
                "children": [{"name": "HomeIcon", "components": [{"type": "Image", "raycastTarget": false}]}]},
               {"name": "Title", "components": [{"type": "Text"}]}]}]})");
        // Twelve heroes, of which numbers 0 to 2 are available; the frame's title shows this as
        // 3/12.
        for (int i = 0; i < 12; ++i)
        {
            auto hero = std::make_shared<FakeHero>("hero_" + std::to_string(i));
            hero->available.SetValue(i < 3);
            user.heroes.push_back(hero);
        }
        modals = &Get<ModalsService>("Modals");
        modals->Construct(factory, Get<GlobalUi>("Modals"));
        service = &Get<MainMenuScreensService>("Screens");
        service->Construct(shop, loop, analytics, Engine::MessageBroker::Of(world));
        // The frame takes both services, so it is constructed after them.
        Get<BaseLayout>("Frame").Construct(user, *modals, *service, loop);
        for (const char* button : {"Back", "Home"})
            Get<BaseButton>(button).Construct(sound);
        // Activation waits until every Construct call is done, so no component starts without its
        // services.
        ui.Get("Menu").SetActive(true);
        ui.RunFrames(1);
    }

    // Sends the two loop signals in the order a real start gives them, entered and then loaded.
    // The main menu is displayed by the time this returns.
    void Loaded()
    {
        loop.entered.OnNext(Engine::Unit{});
        loop.loaded.OnNext(Engine::Unit{});
    }
    // Reads through the displayed screen's pointer, so call it only after Loaded(); before that
    // the value is null.
    UIMenuScreen Displayed() const { return service->DisplayedScreen().Value()->Type(); }
    RewardScreenStub& Rewards() { return Get<RewardScreenStub>("RewardScreen"); }
    // Publishes a reward of one currency item, amount 10. The id lets a test tell one grant from
    // another.
    void Grant(const std::string& itemId)
    {
        Engine::MessageBroker::Of(world).Publish(
            RewardItemsMessage({API::ItemInfoDto{itemId, Data::ItemType::Currency, 10}}));
    }

    FakeShop shop;
    FakeGameLoop loop;
    FakeAnalytics analytics;
    FakeUser user;
    FakeSound sound;
    PlainModalFactory factory;
    ModalsService* modals = nullptr;
    MainMenuScreensService* service = nullptr;
};

TEST_F(NavigationTest, NothingIsShownBeforeTheMainMenuHasLoaded)
{
    EXPECT_EQ(service->DisplayedScreen().Value(), nullptr);
    // A grant before loading must not open the reward screen, neither now nor in place of the main
    // menu once loading is done.
    Grant("soft");
    EXPECT_TRUE(Rewards().shown.empty());
    Loaded();
    EXPECT_EQ(Displayed(), UIMenuScreen::MainMenu);
    EXPECT_TRUE(ui.IsActive("MainMenuScreen"));
    EXPECT_EQ(analytics.currentScreen, "MainMenu");
}

TEST_F(NavigationTest, BackWalksTheHistory)
{
    Loaded();
    service->ShowShopScreen("main_menu");
    service->ShowHeroesScreen();
    // Two entries: the main menu, left for the shop, and the shop, left for heroes.
    EXPECT_EQ(service->HistoryDepth(), 2);
    service->Back();
    EXPECT_EQ(Displayed(), UIMenuScreen::Shop);
    service->Back();
    EXPECT_EQ(Displayed(), UIMenuScreen::MainMenu);
    // On the main menu with an empty history, Back does nothing and the depth does not drop below
    // zero.
    service->Back();
    EXPECT_EQ(Displayed(), UIMenuScreen::MainMenu);
    EXPECT_EQ(service->HistoryDepth(), 0);

    // Back with an empty history from another screen goes home.
    service->ShowScreen(UIMenuScreen::Heroes, false);
    service->Back();
    EXPECT_EQ(Displayed(), UIMenuScreen::MainMenu);
}

TEST_F(NavigationTest, TheDisplayedTypeAgainChangesNothing)
{
    Loaded();
    service->ShowShopScreen("a");
    // Cleared so that any new screen report would show; it must still be empty at the end.
    analytics.currentScreen.clear();
    EXPECT_EQ(service->ShowScreen(UIMenuScreen::Shop, true), nullptr);
    service->ShowShopScreen("b");
    // The shop is told the source of each request, even when it is already displayed and the
    // screen does not change.
    EXPECT_EQ(shop.sources, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(analytics.currentScreen, "");
    // Only the step from the main menu to the shop was recorded.
    EXPECT_EQ(service->HistoryDepth(), 1);
}

TEST_F(NavigationTest, ScreensFadeAndReportTheirVisitRounded)
{
    Loaded();
    // Half-second frames make the visits end exactly on a half: 5 frames are 2.5 s and 7 are 3.5
    // s. Together the cases rule out rounding halves up, which gives 3 for the first, and cutting
    // off, which gives 3 for the second.
    ui.SetFrameTime(0.5);
    struct Case
    {
        int frames;
        int seconds;
    };
    // 2.5 s rounds to 2, 3.5 s to 4: halves go to even.
    const Case cases[] = {{5, 2}, {7, 4}};
    // Shop first, then heroes, because showing the type already displayed would report no visit.
    UIMenuScreen next = UIMenuScreen::Shop;
    for (const Case& c : cases)
    {
        analytics.visits.clear();
        // Read before the switch, as the visit is reported for the screen being left.
        const UIMenuScreen left = Displayed();
        ui.RunFrames(c.frames);
        service->ShowScreen(next, true);
        ASSERT_EQ(analytics.visits.size(), 1u);
        EXPECT_EQ(analytics.visits[0].first, left);
        EXPECT_EQ(analytics.visits[0].second, c.seconds);
        next = UIMenuScreen::Heroes;
    }
}

TEST_F(NavigationTest, ShowingAgainStopsAPendingHide)
{
    Loaded();
    auto& menu = Get<Engine::CanvasGroup>("MainMenuScreen");
    // The fade in starts from half alpha, not from zero, and is complete 0.25 s later.
    EXPECT_FLOAT_EQ(menu.alpha(), 0.5f);
    ui.RunFor(0.25);
    EXPECT_FLOAT_EQ(menu.alpha(), 1.0f);

    int hides = 0;
    Get<UIScreen>("MainMenuScreen").OnHide.Add([&] { ++hides; });
    service->ShowHeroesScreen();
    // Input is cut as soon as the hide begins, not when the fade ends, so a fading screen cannot
    // be clicked.
    EXPECT_FALSE(menu.interactable());
    ui.RunFor(0.1);
    service->Back();  // before the hide fade has ended
    // Long enough for the interrupted hide to have finished had it kept running, which would have
    // left the menu inactive and counted a hide. The heroes screen's own hide does finish in this
    // time.
    ui.RunFor(0.5);
    EXPECT_TRUE(ui.IsActive("MainMenuScreen"));
    EXPECT_TRUE(menu.interactable());
    EXPECT_FLOAT_EQ(menu.alpha(), 1.0f);
    EXPECT_EQ(hides, 0);
    EXPECT_FALSE(ui.IsActive("HeroesScreen"));
}

TEST_F(NavigationTest, RewardsShowOverTheScreenAndWaitTheirTurn)
{
    Loaded();
    service->ShowShopScreen("menu");
    Grant("soft");
    EXPECT_EQ(Displayed(), UIMenuScreen::Reward);
    ASSERT_EQ(Rewards().shown.size(), 1u);
    EXPECT_EQ(Rewards().fromBattleFlags, std::vector<bool>{false});

    Grant("hard");  // the reward screen is displayed: the second grant waits
    EXPECT_EQ(Rewards().shown.size(), 1u);
    EXPECT_EQ(service->PendingRewards(), 1);

    service->Back();  // the reward screen goes back to the shop, then the waiting grant shows
    EXPECT_EQ(Displayed(), UIMenuScreen::Reward);
    ASSERT_EQ(Rewards().shown.size(), 2u);
    EXPECT_EQ(Rewards().shown[1][0].itemId, std::optional<std::string>("hard"));
    // One Back is enough after two rewards: the second showing left no extra reward entry in the
    // history.
    service->Back();
    EXPECT_EQ(Displayed(), UIMenuScreen::Shop);
}

TEST_F(NavigationTest, FrameFollowsTheDisplayedScreen)
{
    Loaded();
    struct Case
    {
        UIMenuScreen type;
        bool back, home;
        const char* title;
        const char* icon;
    };
    // The order matters, because the main menu is displayed after Loaded() and showing it first
    // would change nothing. The reward screen hides both buttons, and the home icon turns into the
    // settings icon only on the main menu.
    const Case cases[] = {
        {UIMenuScreen::Heroes, true, true, "Hero unlocked <color=yellow> 3/12", "Sprites/Home"},
        {UIMenuScreen::Shop, true, true, "Hero unlocked <color=yellow> 3/12", "Sprites/Home"},
        {UIMenuScreen::Reward, false, false, "", "Sprites/Home"},
        {UIMenuScreen::MainMenu, false, true, "", "Sprites/Settings"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(NameOf(c.type));
        service->ShowScreen(c.type, true);
        EXPECT_EQ(ui.IsActive("Back"), c.back);
        EXPECT_EQ(ui.IsActive("Home"), c.home);
        EXPECT_EQ(ui.TextOf("Title"), c.title);
        EXPECT_EQ(Get<Engine::Image>("HomeIcon").spriteAddress(), c.icon);
    }
}

// The same button has two jobs: from another screen it returns to the main menu and empties the
// history, and on the main menu it opens the settings modal. Its click sound changes with the job.
TEST_F(NavigationTest, HomeButtonGoesHomeOrOpensTheSettings)
{
    Loaded();
    service->ShowHeroesScreen();
    ui.RunFrames(1);
    EXPECT_EQ(Get<BaseButton>("Home").ClickSound(), SoundId::Menu_exit);  // set one frame later
    ui.Tap("Home");
    EXPECT_EQ(Displayed(), UIMenuScreen::MainMenu);
    EXPECT_EQ(service->HistoryDepth(), 0);
    ui.RunFrames(1);
    EXPECT_EQ(Get<BaseButton>("Home").ClickSound(), SoundId::Menu_Click);

    ui.Tap("Home");
    // The single child under the modal root is the settings modal; the first tap, which went home,
    // opened none.
    EXPECT_EQ(ui.Get("ModalsRoot").children().size(), 1u);
}

TEST_F(NavigationTest, ADisabledFrameButtonNeverRunsItsHandler)
{
    Loaded();
    service->ShowHeroesScreen();
    Get<BaseButton>("Back").SetDisabled(true);
    // The tap still reaches the button, which answers with the error sound but leaves the heroes
    // screen displayed.
    ui.Tap("Back");
    EXPECT_EQ(Displayed(), UIMenuScreen::Heroes);
    EXPECT_EQ(sound.played.back(), SoundId::Menu_Error);
    // Enabling it again and repeating the tap shows that only the disabled state held the handler
    // back.
    Get<BaseButton>("Back").SetDisabled(false);
    ui.Tap("Back");
    EXPECT_EQ(Displayed(), UIMenuScreen::MainMenu);
}

TEST_F(NavigationTest, PanelsSlideInWhenTheirScreenIsDisplayed)
{
    // The panel belongs to screen 2, heroes, and rests at x = 600.
    Build(
        R"({"name": "Panel", "rect": {"size": [200, 100], "position": [600, 0]}, "components": [{"type": "AppearanceEffect", "_screen": 2}]})",
        "PanelTemplate");
    auto& effect = Get<AppearanceEffect>("Panel");
    effect.Construct(*service);
    // One frame passes before the side is read; a panel resting at a positive x counts as right.
    ui.RunFrames(1);
    EXPECT_TRUE(effect.IsRight());
    Loaded();
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Panel").x, 600.0f);  // the main menu plays nothing here
    service->ShowHeroesScreen();
    // The slide starts 300 units further out on the panel's own side, 600 + 300, at 0.6 scale.
    // Both are set at once, without waiting for a frame, and 0.35 s later the panel is back at its
    // resting place and full size.
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Panel").x, 900.0f);
    EXPECT_FLOAT_EQ(ui.Get("Panel").transform().localScale().x, 0.6f);
    ui.RunFor(0.35);
    EXPECT_FLOAT_EQ(ui.AnchoredPosition("Panel").x, 600.0f);
    EXPECT_FLOAT_EQ(ui.Get("Panel").transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace UiTesting
