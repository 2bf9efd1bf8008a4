// The whole game as the executable composes it, against the real stand-in: each context's binding sets
// in their order, each row answering in its own context, a scene's singles ending with the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_assembly.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/folders.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/observable.h"
#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/zombie_spawner.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/range_weapon.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/config.h"
#include "game/core/api/debug_api.h"
#include "game/core/api/game_data_api.h"
#include "game/core/api/shop_api.h"
#include "game/core/api/trials_api.h"
#include "game/core/api/trophy_road_api.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/api/user_api.h"
#include "game/core/loop/app_pause_handler.h"
#include "game/core/loop/game_loop.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/meta/rate_request_service.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/trials_service.h"
#include "game/core/meta/trophy_road_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/ads_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/audio_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/iap_service.h"
#include "game/core/platform/settings_service.h"
#include "game/core/platform/social_service.h"
#include "game/core/platform/time_scale_service.h"
#include "game/core/shared/parents_service.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/tutorial/objects/tutorial_hand_menu.h"
#include "game/tutorial/objects/ui_blocker.h"
#include "game/tutorial/tutorial_service.h"
#include "game/tutorial/tutorial_state_machine.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/heroes/heroes_screen.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/offers/main_screen_offers.h"
#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/screens/shop/offer_view.h"
#include "game/ui/screens/shop/shop_lot_view.h"
#include "game/ui/screens/trophy_road/trophy_road.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/screens/web_view_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tools/dev-backend/dev_backend.h"

namespace
{

using namespace Ostrik;
using Info = Engine::Container::BindingInfo;

// One row of a binding set: the class as the container names it, its scope, and how it is asked for
// in the context (as the class, or as the interface the row binds it through).
struct Row
{
    // Compared as a whole with what the container reports, so a change of one flag in a binding
    // fails the test until its row follows.
    Info info;
    std::function<bool(Engine::Container&)> resolves;
};

// The name comes from Bound while the lookup goes through AskedAs. Bind<GameLoop,
// IGameLoop>(Eager, true) therefore expects a binding named after GameLoop that is eager and
// startable, neither per-frame nor disposable, and resolves it as IGameLoop.
template <class Bound, class AskedAs = Bound>
Row Bind(bool eager = false, bool startable = false, bool tickable = false, bool disposable = false)
{
    return {{Engine::detail::TypeName(typeid(Bound)), eager, startable, tickable, disposable},
            [](Engine::Container& c) { return c.TryResolve<AskedAs>() != nullptr; }};
}

// Names the first flag at the call sites; the flags after it are positional: startable, tickable,
// disposable.
constexpr bool Eager = true;

// The project-wide set, in binding order.
std::vector<Row> ProjectSet()
{
    using namespace Assets::Scripts::Services;
    // ExpectSets finds rows by name, so position matters only between startable rows: here
    // GameLoop has to start before Ads::AdsService.
    std::vector<Row> rows = {
        Bind<ShopService>(Eager),
        Bind<GameDataService>(),
        Bind<TimeScaleService>(),
        Bind<SocialService>(),
        Bind<UserService>(),
        Bind<TrophiesRoad::TrophyRoadService>(),
        Bind<IAPService>(),
        Bind<TrialsService>(),
        Bind<GameDataHelper>(),
        Bind<LocalizationService>(),
        Bind<RateRequestService>(),
        Bind<ScenesService>(),
        Bind<SettingsService>(Eager),
        Bind<GlobalUi>(Eager),
        Bind<AudioService>(),
        Bind<UI::ModalsService>(Eager),
        Bind<AppPauseHandler>(Eager),
        Bind<GameLoop, IGameLoop>(Eager, true),
        Bind<Ads::AdsService, Ads::IAdsService>(Eager, true),
        Bind<Tutorial::TutorialService>(),
        Bind<Tutorial::TutorialStatesFactory>(),
        Bind<Hero::Factory>(),
        Bind<User::Factory>(),
        Bind<HeroPassive::Factory>(),
        Bind<UI::RewardCard::Factory>(),
        Bind<ModalFactory, IModalFactory>(),
        Bind<GameLoopStatesFactory>(),
        Bind<API::UserAPI>(),
    };
    // A release build leaves this row out. ExpectSets passes over bindings that no row names, so
    // the list states what must be there, not what must be absent.
    if (Config::IsDevelopmentBuild())
        rows.push_back(Bind<API::DebugScripts::DebugAPI>());
    // The elements of a braced list are const, so each row is copied into the loop variable and
    // that copy is what moves into the vector.
    for (Row row : {Bind<API::GameDataAPI>(), Bind<API::ShopAPI>(), Bind<API::TrialsAPI>(),
                    Bind<API::TrophyRoadAPI>(), Bind<API::TutorialAPI>(), Bind<API::BattleAPI>()})
        rows.push_back(std::move(row));
    return rows;
}

// The main menu's set. The displayed hero is made at the scene's start, which is what being startable
// gives it; its subscriptions end with the scene.
std::vector<Row> MenuSet()
{
    // No row here is startable, so the start-order check compares two empty lists for the menu.
    // ModalsService is eager in the project's set but not in this one, and the flags are compared
    // per context.
    return {
        Bind<Assets::Scripts::Services::DisplayedHeroService>(Eager, false, false, true),
        Bind<UI::MainMenuScreensService>(),
        Bind<UI::ModalsService>(),
        Bind<WebViewController>(),
        Bind<UI::TalkingHead>(),
        Bind<Tutorial::UiBlocker>(),
        Bind<Tutorial::TutorialHandMenu>(),
        Bind<ModalFactory, IModalFactory>(),
        Bind<UI::SmallOfferView::Factory>(),
        Bind<UI::Trophies::TrophyCard::Factory>(),
        Bind<UI::HeroCard::Factory>(),
        Bind<UI::RewardPage::Factory>(),
        Bind<UI::RewardCard::Factory>(),
        Bind<OfferView::Factory>(),
        Bind<ShopLotView::Factory>(),
    };
}

// The set of every battle scene, then the battle-royale scene's own.
std::vector<Row> BattleSet()
{
    // Three rows take part in the start order, in this sequence: MapGridService, AiGlobalService,
    // BattleStatisticsService. The first two are per-frame and not eager; the third is eager and
    // disposable instead.
    return {
        Bind<LevelUpBonusService>(),
        Bind<Layers>(),
        Bind<BattlePlayers>(),
        Bind<UI::GameUI>(Eager),
        Bind<ParentsService>(),
        Bind<CameraController>(),
        Bind<MapGridService>(false, true, true),
        Bind<AI::AiGlobalService>(false, true, true),
        Bind<BattleStatisticsService>(Eager, true, false, true),
        Bind<BattleDebug>(Eager),
        Bind<UI::RewardPage::Factory>(),
        Bind<UI::RewardCard::Factory>(),
        Bind<Grenade::Factory>(),
        Bind<RangeWeapon::Factory>(),
        Bind<PlayerFactory>(),
        Bind<CollectableFactory>(),
    };
}

std::vector<Row> BattleRoyaleSet()
{
    // Kept apart from the shared battle rows but checked in one call with them, so ZombieSpawner
    // and EndBattleObserver are expected to start after the three startables of BattleSet.
    return {
        Bind<BattleRoyaleZone>(),
        Bind<ZombieSpawner>(Eager, true, false, true),
        Bind<EndBattleObserver, IEndBattleObserver>(Eager, true, false, true),
    };
}

// Every row is bound in the context with its scope and answers there; the startable ones are started
// in the rows' order (the context starts its services in binding order).
void ExpectSets(Engine::Container& context, const std::vector<std::vector<Row>>& sets)
{
    // One snapshot serves all rows. The order of its entries is taken as the binding order, which
    // the startables list below inherits.
    const std::vector<Info> bound = context.Describe();
    std::vector<std::string> startables;
    for (const Info& info : bound)
        if (info.startable)
            startables.push_back(info.name);
    std::vector<std::string> expectedStartables;
    for (const std::vector<Row>& set : sets)
        for (const Row& row : set)
        {
            // Names are compared as text, so the row's TypeName has to equal the name the
            // container reports. The first binding with that name is the one compared.
            const auto at = std::find_if(bound.begin(), bound.end(),
                                         [&](const Info& info) { return info.name == row.info.name; });
            if (at == bound.end())
            {
                ADD_FAILURE() << row.info.name << " is not bound";
                // Without a binding there is nothing to dereference below. The failure is not
                // fatal, so the remaining rows are still checked, and a missing startable is left
                // out of the expected order instead of failing a second time there.
                continue;
            }
            EXPECT_EQ(*at, row.info) << row.info.name << ": eager, startable, per-frame, disposable";
            EXPECT_TRUE(row.resolves(context)) << row.info.name << " does not answer";
            if (row.info.startable)
                expectedStartables.push_back(row.info.name);
        }
    // Startables of the context that no row names (none today) would run in between: compare in order.
    std::vector<std::string> named;
    // Filters the context's startables down to the expected ones without reordering them. With A,
    // X, B bound and A, B expected, X drops out and the lists match; with B, A bound the result is
    // B, A and the comparison fails.
    std::copy_if(startables.begin(), startables.end(), std::back_inserter(named),
                 [&](const std::string& name)
                 {
                     return std::find(expectedStartables.begin(), expectedStartables.end(), name) !=
                            expectedStartables.end();
                 });
    EXPECT_EQ(named, expectedStartables);
}

// Runs the assembled game against a backend server started by the fixture. SetUp changes
// process-wide state (folders, shared preferences, backend settings), so TearDown has to put all
// of it back for the tests that follow in the same process.
class GameCompositionTest : public ::testing::Test
{
protected:
    // Handed to both the server's options and the client's settings, which have to agree.
    static constexpr const char* Key = "stand-in-key-0123456789-0123456789";

    void SetUp() override
    {
        Engine::Folders::SetContent(OSTRIK_CONTENT_DIR);
        // Data goes to the fixture's temporary folder, so a run neither reads nor leaves anything
        // in a real profile.
        Engine::Folders::SetData(folder / "data");
        Engine::Preferences::ResetShared();
        DevBackend::Options options;
        // Port 0 is the usual request for any free port, so parallel runs do not collide. The
        // address is therefore known only after Start, which is why BaseUrl is read below it.
        options.port = 0;
        options.apiKey = Key;
        options.dataFile = OSTRIK_GAME_DATA_FILE;
        backend.emplace(options);
        // A fatal failure in SetUp makes the framework skip the test body but still call TearDown,
        // which copes with a game that was never emplaced.
        ASSERT_GT(backend->Start(), 0);
        BackendSettings settings = BackendSettings::Defaults(Config::IsDevelopmentBuild());
        settings.apiKey = Key;
        // All three addresses lead to the fixture's server, so it does not matter which one the
        // build's configuration picks.
        settings.localUrl = settings.developmentUrl = settings.productionUrl = backend->BaseUrl();
        Config::SetSettings(settings);
        Config::ResetBaseUrl();
        // The menu path: a new user who has the tutorial skipped.
        Engine::Preferences::Shared().SetInt(Config::SKIP_TUTORIAL, 1);

        http.PollEachFrame(world);
        runner.WaitOn(&http);
        App::GameAssembly::Options assembly;
        assembly.content = OSTRIK_CONTENT_DIR;
        // Only constructs the assembly. Nothing is started until a test calls StartToTheMenu, and
        // the settings and preferences above are in place by then.
        game.emplace(world, http, Engine::Preferences::Shared(), std::move(assembly));
    }

    void TearDown() override
    {
        // The order matters: the world quits while the assembly still exists, the assembly goes
        // next, and the backend it talks to is stopped only after both.
        world.Quit();
        game.reset();
        Analytics::Reset();
        Engine::Preferences::ResetShared();
        Config::SetSettings(BackendSettings::Defaults(Config::IsDevelopmentBuild()));
        Config::ResetBaseUrl();
        backend.reset();
        Engine::Folders::Reset();
    }

    void StartToTheMenu()
    {
        game->Start();
        bool menu = false;
        Project().Resolve<IGameLoop>().StateLoaded<MainMenuState>().Subscribe([&](MainMenuState*)
                                                                              { menu = true; });
        // The limit of 60 * 600 = 36000 is far above the 600 allowed for entering a battle, since
        // this wait covers the whole start-up. An assertion in a helper returns from the helper
        // only, so the calling test runs on after a timeout.
        ASSERT_TRUE(runner.RunUntil([&] { return menu; }, 60 * 600));
    }

    Engine::Container& Project() { return game->Project(); }

    // Null while no scene of that name is found, which lets the tests use it as a wait condition.
    // Ask again after a scene change instead of keeping the pointer, as the container ends with
    // its scene.
    Engine::Container* SceneContext(const std::string& name)
    {
        Engine::Scene* scene = world.sceneManager().GetSceneByName(name);
        return scene != nullptr ? game->Context().SceneContainer(*scene) : nullptr;
    }

    // Members are destroyed in reverse order, so the game goes before the runner, client and world
    // it was built on, and the temporary folder goes last.
    EngineTests::TempFolder folder;
    std::optional<DevBackend::Server> backend;
    Engine::World world;
    Engine::HttpClient http;
    Engine::HeadlessRunner runner{world};
    std::optional<App::GameAssembly> game;
};

TEST_F(GameCompositionTest, EveryContextHoldsItsSetsAndEachRowAnswersInIt)
{
    StartToTheMenu();
    ExpectSets(Project(), {ProjectSet()});

    Engine::Container* menu = SceneContext("MainMenu");
    // Fatal on purpose: the lines below dereference the pointer.
    ASSERT_NE(menu, nullptr);
    ExpectSets(*menu, {MenuSet()});
    // The menu's modals are its own; the project's answer everywhere else.
    EXPECT_NE(&menu->Resolve<UI::ModalsService>(), &Project().Resolve<UI::ModalsService>());
    // MenuSet has no row for ScenesService, so the menu's container passes the request on to the
    // project's. The equal addresses show that it is the same object and not a second one.
    EXPECT_EQ(&menu->Resolve<ScenesService>(), &Project().Resolve<ScenesService>());

    Project().Resolve<IGameLoop>().Enter<BattleRoyaleState>(API::BattleConfigDto{std::string("local"), 0, 0});
    // Entering a state takes a number of frames, so the test waits for the scene's container to
    // exist before taking a reference to it.
    ASSERT_TRUE(runner.RunUntil([&] { return SceneContext("BattleRoyale") != nullptr; }, 600));
    Engine::Container& battle = *SceneContext("BattleRoyale");
    // Passing both sets in one call checks the start order across them as well as inside each.
    ExpectSets(battle, {BattleSet(), BattleRoyaleSet()});
    // The scene instances are the scene's own objects.
    Engine::Scene& scene = *world.sceneManager().GetSceneByName("BattleRoyale");
    // Comparing addresses shows that the container hands out the component living in the scene,
    // not another instance it made for itself.
    EXPECT_EQ(&battle.Resolve<ParentsService>(), scene.FindObjectOfType<ParentsService>(true));
    EXPECT_EQ(&battle.Resolve<BattleRoyaleZone>(), scene.FindObjectOfType<BattleRoyaleZone>(true));
}

TEST_F(GameCompositionTest, LeavingASceneEndsItsSinglesAndComingBackMakesFreshOnes)
{
    StartToTheMenu();
    using Assets::Scripts::Services::DisplayedHeroService;
    // Held weakly, so the test does not prolong the life it measures: the shared pointer from
    // ResolveShared is gone at the end of this statement.
    const std::weak_ptr<DisplayedHeroService> first =
        SceneContext("MainMenu")->ResolveShared<DisplayedHeroService>();
    // Shows that something besides the test owns the service. Without this, the later check for
    // expiry could pass for an object that had never been kept.
    ASSERT_FALSE(first.expired());

    // A battle replaces the menu scene; its end brings the menu back with a context of its own.
    auto& loop = Project().Resolve<IGameLoop>();
    loop.Enter<BattleRoyaleState>(API::BattleConfigDto{std::string("local"), 0, 0});
    ASSERT_TRUE(runner.RunUntil([&] { return SceneContext("BattleRoyale") != nullptr; }, 600));
    // Taken while the battle is running, to be checked the same way once the menu is back.
    const std::weak_ptr<BattlePlayers> players = SceneContext("BattleRoyale")->ResolveShared<BattlePlayers>();
    // The battle's container can be there before the menu scene is fully torn down, so two more
    // frames pass before the expiry is checked.
    runner.RunFrames(2);
    EXPECT_TRUE(first.expired());

    bool menu = false;
    // Subscribed before Enter, so the signal of the coming entry cannot be missed.
    loop.StateLoaded<MainMenuState>().Subscribe([&](MainMenuState*) { menu = true; });
    loop.Enter<MainMenuState>();
    // Waits for the state and the scene's container together, because the lines below dereference
    // the container.
    ASSERT_TRUE(runner.RunUntil([&] { return menu && SceneContext("MainMenu") != nullptr; }, 60 * 600));
    runner.RunFrames(2);
    EXPECT_TRUE(players.expired());
    EXPECT_EQ(SceneContext("BattleRoyale"), nullptr);
    const std::weak_ptr<DisplayedHeroService> second =
        SceneContext("MainMenu")->ResolveShared<DisplayedHeroService>();
    // The first service had already expired before the menu came back, so a live one here has to
    // be a new object; no comparison of addresses is needed.
    EXPECT_FALSE(second.expired());
}

}  // namespace
