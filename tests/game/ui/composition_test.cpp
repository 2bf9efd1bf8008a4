#include "game/ui/ui_installers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/folders.h"
#include "engine/services/ads.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/store.h"
#include "engine/services/vibration.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scene_content.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/audio_service.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;
using Assets::Scripts::Services::DisplayedHeroService;
using OstrikTest::InterfaceCompositionTest;

TEST_F(InterfaceCompositionTest, TheMenuSceneHasItsOwnModalsAndTheProjectsRouteTheErrors)
{
    // Made at start-up: the UI root and the error-routing modals service, for the whole run.
    auto& projectModals = project().Resolve<UI::ModalsService>();
    EXPECT_TRUE(projectModals.RoutesErrors());
    EXPECT_EQ(projectModals.gameObject().scene().name(), Engine::SceneManager::DontDestroyOnLoadName);
    EXPECT_EQ(project().Resolve<GlobalUi>().gameObject().scene().name(),
              Engine::SceneManager::DontDestroyOnLoadName);

    ReachTheMenu();
    EXPECT_TRUE(errors.empty());
    Engine::Container* menu = menuScene();
    ASSERT_NE(menu, nullptr);
    auto& menuModals = menu->Resolve<UI::ModalsService>();
    EXPECT_NE(&menuModals, &projectModals);
    EXPECT_FALSE(menuModals.RoutesErrors());
    EXPECT_EQ(menuModals.gameObject().scene().name(), "MainMenu");
    EXPECT_NE(&menu->Resolve<IModalFactory>(), &project().Resolve<IModalFactory>());
    // Everything else comes from the project-wide context.
    EXPECT_EQ(&menu->Resolve<UserService>(), &project().Resolve<UserService>());
    // The scene's own screen service.
    auto* screens =
        world.sceneManager().GetSceneByName("MainMenu")->FindObjectOfType<UI::MainMenuScreensService>(true);
    EXPECT_EQ(&menu->Resolve<UI::MainMenuScreensService>(), screens);
}

TEST_F(InterfaceCompositionTest, TheDisplayedHeroFollowsTheMenuAndEndsWithTheScene)
{
    ReachTheMenu();
    Engine::Container* menu = menuScene();
    ASSERT_NE(menu, nullptr);
    auto displayed = menu->ResolveShared<DisplayedHeroService>();
    const auto& user = project().Resolve<UserService>().User();
    // The screen service shows the main menu once the state has loaded; the selected hero is shown.
    RunUntil([&] { return displayed->DisplayedHero().Value() != nullptr; });
    EXPECT_EQ(displayed->DisplayedHero().Value(), user->SelectedHero().Value());

    // Back to the loading screen: the menu scene goes, and its context with it.
    project().Resolve<ScenesService>().ShowLoadingScreen(true);
    RunUntil(
        [&] { return menuScene() == nullptr && world.sceneManager().GetSceneByName("MainMenu") == nullptr; });
    // A fresh menu later gets a fresh service.
    project().Resolve<IGameLoop>().Enter<MainMenuState>();
    RunUntil([&] { return menuScene() != nullptr; });
    EXPECT_NE(menuScene()->ResolveShared<DisplayedHeroService>(), displayed);
}

TEST_F(InterfaceCompositionTest, TheAudioServiceComesFromItsTemplateAtItsFirstRequest)
{
    ReachTheMenu();
    // The menu's buttons asked for it; it lives on beside the project-wide objects.
    auto& audio = project().Resolve<AudioService>();
    EXPECT_EQ(audio.gameObject().name(), "AudioService");
    EXPECT_EQ(audio.gameObject().scene().name(), Engine::SceneManager::DontDestroyOnLoadName);
    EXPECT_EQ(audio.gameObject().transform().childCount(), 2);
}

}  // namespace
