#include "game/ui/debug/debug_panel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/asset_catalog.h"
#include "engine/ui/graphic.h"
#include "game/core/api/debug_api.h"
#include "game/core/api/game_data_api.h"
#include "game/core/game_data_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "tests/game/core/stand_in_fixture.h"
#include "tests/support/ui_scene.h"

namespace
{

using namespace Ostrik;
using DebugScripts::DebugPanel;

// The shipped main menu with its development panel, against the real stand-in.
class DebugPanelTest : public OstrikTest::StandInTest
{
protected:
    // The order matters: the base prepares the backend, the layout types are registered before the
    // folder that uses them is read, and the game data is loaded before signing in.
    void SetUp() override
    {
        StandInTest::SetUp();
        UI::RegisterUiLayoutTypes();
        UI::UiLayouts::RegisterFolder(OSTRIK_UI_CONTENT_DIR, &world);
        ui.SetScreenSize(1920, 1080);
        canvas = &ui.AddCanvas("Canvas").gameObject();
        ASSERT_EQ(Run(gameData.Load()).values.size(), 1u);
        SignIn();
    }

    // The switch is static and would carry over into later tests. Restoring it here works even
    // when a test stops halfway, and the next SetUp reads the folder again with development parts
    // included.
    void TearDown() override
    {
        UI::UiLayouts::IncludeDevelopmentParts(true);
        StandInTest::TearDown();
    }

    // Each call builds another copy into the same scene. After a second call, a search by name
    // could meet the first menu, so use the returned object to look inside the new one.
    Engine::GameObject* Menu()
    {
        auto entry = Engine::AssetCatalog::Find("UI/MainMenu/Menu");
        auto objectTemplate = std::static_pointer_cast<const Engine::Template>(entry->loader());
        return objectTemplate->Build(canvas->scene(), &canvas->transform());
    }

    // The menu with the panel injected and opened, its rows laid out.
    DebugPanel& OpenPanel()
    {
        Menu();
        auto& panel = ui.Get<DebugPanel>("DebugPanel");
        // Injected before the first frame and before the tap that opens the panel, so its rows
        // have a user and game data to draw on.
        panel.Construct(userService, debugApi, gameData);
        ui.RunFrames(1);
        ui.Tap("DebugButton");
        ui.RunFrames(2);
        return panel;
    }

    // The body of the latest request to `path`; null when none went out.
    nlohmann::json LastBody(const std::string& path)
    {
        nlohmann::json body;
        // There is no early exit: a later match overwrites an earlier one. A json made without a
        // value is null, which is what remains when no path matches.
        for (const auto& request : backend->Requests())
            if (request.path == path)
                body = nlohmann::json::parse(request.body);
        return body;
    }

    // Replies are handled only while HTTP is pumped, so a check right after a tap would still see
    // the old state.
    void Settle(const std::function<bool()>& done) { OstrikTest::PumpUntil(http, done); }

    // Searches inactive children too and returns the first match. It throws when the name is
    // absent, so a renamed part fails with its name and not through a null pointer.
    static Engine::Text& TextIn(DebugHeroPanel& row, const std::string& name)
    {
        for (Engine::Text* text : row.gameObject().GetComponentsInChildren<Engine::Text>(true))
            if (text->gameObject().name() == name)
                return *text;
        throw std::logic_error("no text " + name);
    }
    // Reads the object's own flag, so a hidden parent doesn't make a button count as switched off.
    static bool ActiveIn(DebugHeroPanel& row, const std::string& name)
    {
        for (Engine::Transform* child : row.gameObject().GetComponentsInChildren<Engine::Transform>(true))
            if (child->gameObject().name() == name)
                return child->gameObject().activeSelf();
        throw std::logic_error("no object " + name);
    }

    // Declared before ui and gameData because both are built from it; members are made in this
    // order and destroyed in reverse.
    Engine::World world;
    OstrikTest::UiScene ui{world};
    Engine::GameObject* canvas = nullptr;
    GameDataService gameData{std::make_shared<API::GameDataAPI>(environment),
                             environment,
                             world,
                             {OSTRIK_GAME_DATA_FILE, folder / "downloaded.gdjs"}};
    // The trophy road is handed over as a function, so it is fetched when asked for and not while
    // the fixture is being made.
    API::DebugScripts::DebugAPI debugApi{environment, users,
                                         [this]() -> API::ITrophyRoadService& { return trophyRoad; }};
};

TEST_F(DebugPanelTest, ToZeroButtonsSendTheNegativeOfTheBalance)
{
    using Balance = const Engine::ReadOnlyReactiveProperty<int>& (User::*)() const noexcept;
    using Change = Engine::Observable<API::UserDtoPtr> (API::DebugScripts::DebugAPI::*)(int) const;
    // One currency per row: the button, the path its request must reach, and member pointers that
    // read the balance and change it. A new currency needs just another row.
    struct Case
    {
        const char* button;
        const char* path;
        Balance balance;
        Change change;
    };
    using API::DebugScripts::DebugAPI;
    const Case cases[] = {
        {"SoftZero", "v1/debug/soft-currency", &User::SoftCurrency, &DebugAPI::ChangeSoftCurrency},
        {"HardZero", "v1/debug/hard-currency", &User::HardCurrency, &DebugAPI::ChangeHardCurrency},
        {"CardsZero", "v1/debug/cards-currency", &User::UpgradeCards, &DebugAPI::ChangeCardsCurrency},
        {"EnergyZero", "v1/debug/energy-currency", &User::Energy, &DebugAPI::ChangeEnergyCurrency},
    };
    OpenPanel();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        const auto balance = [&] { return (user().*c.balance)().Value(); };
        // Brings the balance to 250 wherever it starts: from 100 it adds 150, from 400 it takes
        // 150 away. The button must then send exactly -250.
        ASSERT_TRUE(Run((debugApi.*c.change)(250 - balance())).completed);
        ASSERT_EQ(balance(), 250);

        ui.Tap(c.button);
        Settle([&] { return balance() == 0; });
        EXPECT_EQ(LastBody(c.path), (nlohmann::json{{"value", -250}}));
    }
}

TEST_F(DebugPanelTest, ValueButtonsSendTheValueSetOnThem)
{
    OpenPanel();
    // Read before the tap, because the check is relative: a start of 300 waits for 1300.
    const int soft = user().SoftCurrency().Value();
    ui.Tap("Soft1000");
    Settle([&] { return user().SoftCurrency().Value() == soft + 1000; });
    EXPECT_EQ(LastBody("v1/debug/soft-currency"), (nlohmann::json{{"value", 1000}}));

    ui.Tap("Rating100");
    // Waits for the request itself and not for a change in the user; the body is null until one
    // has gone out.
    Settle([&] { return !LastBody("v1/debug/change-raiting").is_null(); });
    EXPECT_EQ(LastBody("v1/debug/change-raiting"), (nlohmann::json{{"value", 100}}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DebugPanelTest, RowsFollowOwnershipLevelAndCards)
{
    DebugPanel& panel = OpenPanel();
    const auto& heroes = user().Heroes();
    ASSERT_EQ(panel.Rows().size(), heroes.size());

    // One owned and one not-owned hero, each by its row in the list's order.
    std::size_t owned = heroes.size();
    // The list's size stands for "not found", as no valid index reaches it; the assertions below
    // rely on that.
    std::size_t locked = heroes.size();
    // The conditional picks which variable receives the index, so the last hero of each kind is
    // the one used.
    for (std::size_t i = 0; i < heroes.size(); ++i)
        (heroes[i]->IsAvailable().Value() ? owned : locked) = i;
    ASSERT_LT(owned, heroes.size());
    ASSERT_LT(locked, heroes.size());

    DebugHeroPanel& ownedRow = *panel.Rows()[owned];
    const auto& hero = *heroes[owned];
    // An owned hero at level 3 with 40 cards reads as the name, two spaces and "3 lvl", then "40
    // cards" on the next line. A locked hero shows the name alone.
    EXPECT_EQ(TextIn(ownedRow, "HeroName").text(), hero.Name() + "  " + std::to_string(hero.Level().Value()) +
                                                       " lvl\n\r" + std::to_string(hero.Cards().Value()) +
                                                       " cards");
    EXPECT_EQ(TextIn(ownedRow, "UnlockText").text(), "Delete");
    EXPECT_TRUE(ActiveIn(ownedRow, "MaxLevelButton"));

    DebugHeroPanel& lockedRow = *panel.Rows()[locked];
    // Keeps its own copy of the list's pointer, so the checks follow one hero object through
    // unlocking and removal.
    const auto lockedHero = heroes[locked];
    EXPECT_EQ(TextIn(lockedRow, "HeroName").text(), lockedHero->Name());
    EXPECT_EQ(TextIn(lockedRow, "UnlockText").text(), "Unlock");
    EXPECT_FALSE(ActiveIn(lockedRow, "MaxLevelButton"));
    EXPECT_FALSE(ActiveIn(lockedRow, "CardsButton"));

    // Unlocking flips the row once the merged record has arrived; removing flips it back.
    lockedRow.UnlockButtonClick();
    // Still the old text: the click alone changes nothing until the reply has been merged.
    EXPECT_EQ(TextIn(lockedRow, "UnlockText").text(), "Unlock");
    Settle([&] { return lockedHero->IsAvailable().Value(); });
    EXPECT_EQ(TextIn(lockedRow, "UnlockText").text(), "Delete");
    EXPECT_TRUE(ActiveIn(lockedRow, "CardsButton"));
    EXPECT_NE(TextIn(lockedRow, "HeroName").text().find(" lvl\n\r"), std::string::npos);

    lockedRow.AddCards(50);
    // Read after the call but still the old count, since the reply is handled only inside Settle.
    const int cards = lockedHero->Cards().Value();
    Settle([&] { return lockedHero->Cards().Value() != cards; });
    EXPECT_NE(
        TextIn(lockedRow, "HeroName").text().find(std::to_string(lockedHero->Cards().Value()) + " cards"),
        std::string::npos);

    // The same button now removes the hero, because the row has become an owned one.
    lockedRow.UnlockButtonClick();
    Settle([&] { return !lockedHero->IsAvailable().Value(); });
    EXPECT_EQ(TextIn(lockedRow, "UnlockText").text(), "Unlock");
    EXPECT_FALSE(ActiveIn(lockedRow, "CardsButton"));
    EXPECT_EQ(TextIn(lockedRow, "HeroName").text(), lockedHero->Name());
}

TEST_F(DebugPanelTest, MaxLevelSendsTheSettingsMaximumWhateverTheHeroesLevel)
{
    DebugPanel& panel = OpenPanel();
    const auto& heroes = user().Heroes();
    std::size_t owned = 0;
    // Stops at the first owned hero and relies on the signed-in user having one.
    while (!heroes[owned]->IsAvailable().Value())
        ++owned;
    const int maxLevel = gameData.GD()->HeroesSetting().maxLevel;
    // A hero already at the maximum would satisfy the wait below at once, before any reply, and
    // prove nothing.
    ASSERT_NE(heroes[owned]->Level().Value(), maxLevel);
    panel.Rows()[owned]->SetMaxLevel();
    Settle([&] { return heroes[owned]->Level().Value() == maxLevel; });
    EXPECT_EQ(LastBody("v1/debug/hero-lvl"),
              (nlohmann::json{{"hero", heroes[owned]->Id()}, {"level", maxLevel}}));
}

TEST_F(DebugPanelTest, TheDevelopmentButtonShowsAndTheReleaseReadingLeavesEveryDevelopmentPartOut)
{
    Menu();
    ui.RunFrames(1);
    EXPECT_TRUE(ui.IsActive("DebugButton"));
    EXPECT_FALSE(ui.IsActive("DebugPanel"));

    // Read as a release build reads it: no development object, type or template.
    UI::UiLayouts::IncludeDevelopmentParts(false);
    // SetUp has already registered this template, so it is taken out first; Contains then tells
    // whether the release reading puts it back.
    Engine::AssetCatalog::Remove("UI/Debug/HeroRow");
    UI::UiLayouts::RegisterFolder(OSTRIK_UI_CONTENT_DIR, &world);
    EXPECT_FALSE(Engine::AssetCatalog::Contains("UI/Debug/HeroRow"));
    // The first menu, with its panel, is still in the scene, so the searches below start from this
    // new one.
    Engine::GameObject* menu = Menu();
    // Inactive children are included, so a panel that was merely hidden would still be found.
    EXPECT_EQ(menu->GetComponentInChildren<DebugPanel>(true), nullptr);
    EXPECT_EQ(menu->GetComponentInChildren<Assets::Scripts::UI::Menu::DebugMenu>(true), nullptr);
    for (Engine::Transform* object : menu->GetComponentsInChildren<Engine::Transform>(true))
        EXPECT_NE(object->gameObject().name(), "DebugButton");
}

}  // namespace
