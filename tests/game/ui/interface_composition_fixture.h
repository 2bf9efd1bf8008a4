#pragma once

#include <gtest/gtest.h>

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
#include "engine/ui/pointer_driver.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scene_content.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/analytics.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_installers.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "tests/game/core/composition_fixture.h"

namespace OstrikTest
{

using namespace Ostrik;

// The executable's composition, with the shipped scenes, layouts and installer references, from
// start-up to the main menu against the real stand-in.
class InterfaceCompositionTest : public OstrikTest::CompositionFixture
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        const auto content = std::filesystem::path(OSTRIK_GAME_DATA_FILE).parent_path();
        Engine::Folders::SetContent(content);
        Engine::Folders::SetData(folder / "data");
        http.PollEachFrame(world);
        runner.WaitOn(&http);
        UI::RegisterUiLayoutTypes();
        UI::UiLayouts::RegisterFolder(content / "ui", nullptr);
        BeforeScenes();
        SceneContent::Register(world.sceneCatalog(), content,
                               [this](const std::string& scene) { return RegistersScene(scene); });
        references = UI::InstallerReferences::Load(content / "installers.json");
        world.sceneManager().LoadScene("GameStarter");

        devices = DevicesFor(world, ads);
        local.StockStore(content);

        context.emplace(world);
        context->AddInstaller(
            [this](Engine::Container& c)
            { GlobalServicesInstaller::InstallBindings(c, devices, references.project, ProjectBindings()); });
        context->AddSceneInstaller("MainMenu",
                                   [this](Engine::Container& c)
                                   {
                                       MainMenuInstaller::InstallBindings(c, references);
                                       MenuBindings(c);
                                   });
        BeforeStart();
        context->Start();
    }

    // The menu's composition: the battle scenes and their component types are the battle's and the
    // tutorial's; a layer above that brings them registers their types first.
    virtual bool RegistersScene(const std::string& scene)
    {
        return scene != "BattleRoyale" && scene != "Tutorial";
    }
    virtual void BeforeScenes() {}
    // What a layer above the interface adds to the composition.
    virtual InterfaceBindings ProjectBindings() { return UI::ProjectInterface(references, uiSettings); }
    virtual void MenuBindings(Engine::Container&) {}
    // The stand-in and the preferences as the test wants them before start-up runs.
    virtual void BeforeStart() {}

    void TearDown() override
    {
        world.Quit();
        context.reset();
        Analytics::Reset();
        Engine::Folders::Reset();
        StandInTest::TearDown();
    }

    Engine::Container& project() { return context->container(); }
    Engine::Container* menuScene()
    {
        for (const auto& scene : world.sceneManager().scenes())
            if (scene->name() == "MainMenu")
                return context->SceneContainer(*scene);
        return nullptr;
    }

    template <class Pred>
    void RunUntil(Pred done)
    {
        ASSERT_TRUE(runner.RunUntil(done, 60 * 600));
    }

    void ReachTheMenu()
    {
        bool menu = false;
        project().Resolve<IGameLoop>().StateLoaded<MainMenuState>().Subscribe([&](MainMenuState*)
                                                                              { menu = true; });
        RunUntil([&] { return menu; });
        world.Step();
    }

    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Engine::LocalAdsMediation ads;
    Devices devices;
    UI::InstallerReferences references;
    // The interface's configuration; a test sets it before this fixture's SetUp.
    UI::UiSettings uiSettings;
    std::optional<Engine::ProjectContext> context;
};

// The same, at the home screen, played through the pointer driver.
class MenuPointersTest : public InterfaceCompositionTest
{
protected:
    void SetUp() override
    {
        InterfaceCompositionTest::SetUp();
        ReachTheMenu();
        pointers.emplace(world, runner);
        pointers->WaitUntil([&] { return screens().DisplayedScreen().Value() != nullptr; }, 5,
                            "the home screen");
    }
    void TearDown() override
    {
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }

    UI::MainMenuScreensService& screens() { return menuScene()->Resolve<UI::MainMenuScreensService>(); }
    User& user() { return *project().Resolve<UserService>().User(); }
    // The calls the stand-in was asked whose path starts with `path`.
    int CallsTo(const std::string& path) const
    {
        int calls = 0;
        for (const auto& request : backend->Requests())
            calls += request.path.rfind(path, 0) == 0 ? 1 : 0;
        return calls;
    }

    std::optional<Engine::PointerDriver> pointers;
};

}  // namespace OstrikTest
