/*
 * Composes the whole game up to a running tutorial battle for the tests that derive from it.
 * BeforeScenes registers content and the overlay layout, BeforeStart loads the installer
 * references and adds the scene's installer, and InstallTutorialBattle uses them once the
 * "Tutorial" scene is being set up. Tests call ReachTheBattle first; battle(), player(), Logic()
 * and CourseObject() look things up in the loaded scene and depend on it being there.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_installers.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/player.h"
#include "game/battle/units/camera_controller.h"
#include "game/tutorial/battle/first_battle_logic.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/tutorial/objects/tutorial_hand.h"
#include "game/tutorial/objects/tutorial_zombie.h"
#include "game/tutorial/objects/ui_blocker.h"
#include "game/ui/hud/hud_installer.h"
#include "game/ui/ui_installers.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/battle/match_fixture.h"
#include "tests/game/tutorial/tutorial_fixture.h"

namespace OstrikTest
{

// The tutorial battle's overlay as the tests need it: the guide's and the boss's talking heads, the
// blocker and the battle hand.
inline constexpr const char* kTestOverlay = R"({"templates": [{"name": "UI/Test/TutorialBattle", "root": {
  "name": "TutorialCanvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "UiBlocker", "rect": {"size": [1920, 1080]}, "components": [{"type": "UiBlocker", "_rectTransform": "#UiBlocker", "_holeRect": "#Hole",
      "_blockerRect": "#BlockerRect", "_cirlcleBlockers": [], "_holeImage": "#Hole"}],
     "children": [{"name": "Hole", "active": false, "rect": {"size": [100, 100]}, "components": [{"type": "Image"}]},
                  {"name": "BlockerRect", "active": false, "rect": {"size": [100, 100]}}]},
    {"name": "GuideHead", "active": false, "rect": {"size": [100, 100]}, "components": [{"type": "TalkingHead", "_textField": "#GuideText",
      "_bubbleRect": "#GuideBubble"}],
     "children": [{"name": "GuideBubble", "rect": {"size": [100, 100]}, "children": [{"name": "GuideText", "rect": {"size": [100, 100]}, "components": [{"type": "Text"}]}]}]},
    {"name": "BossHead", "active": false, "rect": {"size": [100, 100]}, "components": [{"type": "TalkingHead", "_textField": "#BossText",
      "_bubbleRect": "#BossBubble"}],
     "children": [{"name": "BossBubble", "rect": {"size": [100, 100]}, "children": [{"name": "BossText", "rect": {"size": [100, 100]}, "components": [{"type": "Text"}]}]}]},
    {"name": "BattleHand", "rect": {"size": [100, 100]}, "components": [{"type": "TutorialHand", "_hand": "#Hand"}],
     "children": [{"name": "Hand", "active": false, "rect": {"size": [100, 100]}}]}
  ]}}]})";

// The game composed with its tutorial and a user who has closed the terms, so that start-up takes
// them into the tutorial battle's scene with the shipped course. The scene's set is the battle's,
// the HUD's and the tutorial overlay's.
class FirstBattleTest : public TutorialTest
{
protected:
    // Set in the constructor so that it is known before any set-up hook runs.
    FirstBattleTest() { lastStepLeft = "privacy_policy"; }

    bool RegistersScene(const std::string& scene) override { return scene != "BattleRoyale"; }
    void BeforeScenes() override
    {
        const std::filesystem::path content = OSTRIK_CONTENT_DIR;
        RegisterBattleContent(content, BattlePresentation::Components());
        Tutorial::RegisterTutorialSceneTypes();
        Tutorial::RegisterTutorialLayoutTypes();
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before RegisterFolder reads the folder.
        std::ofstream(overlayFolder / "tutorial_battle_test.json") << kTestOverlay;
        UI::UiLayouts::RegisterFolder(overlayFolder.Path(), nullptr);
    }
    void BeforeStart() override
    {
        TutorialTest::BeforeStart();
        const std::filesystem::path content = OSTRIK_CONTENT_DIR;
        const ContentReader installers = ContentReader::Open(content / "installers.json", content);
        // Both reference sets are kept as members because the scene installer added below runs
        // later, after this function has returned.
        battleReferences = BattleReferences::Load(installers);
        BattlePresentation::LeaveOutMarkers(battleReferences->playerFactory);
        hudReferences = UI::HudReferences::Load(installers);
        context->AddInstaller([](Engine::Container& c) { BattleServicesInstaller::InstallBindings(c); });
        context->AddSceneInstaller("Tutorial", [this](Engine::Container& c) { InstallTutorialBattle(c); });
    }

    void InstallTutorialBattle(Engine::Container& c)
    {
        Engine::Scene& scene = *c.scene();
        // The arena and camera come first, so that they are in the scene when the battle's
        // installer runs.
        Standins(scene);
        BattleInstaller::InstallBindings(c, *battleReferences);
        // Bound under the interface for the battle and under its own type as well, so that a test
        // can reach the fake.
        c.Bind<Ostrik::Tests::FakeEndBattle>().As<IEndBattleObserver, Ostrik::Tests::FakeEndBattle>();
        UI::BattleInterface(c);
        UI::BattleHudInstaller::InstallBindings(c, *hudReferences);
        // The entry comes from the JSON written in BeforeScenes; without that registration Find
        // would have nothing to return. The cast is unchecked, so the name has to belong to a
        // template.
        const auto overlay = std::static_pointer_cast<const Engine::Template>(
            Engine::AssetCatalog::Find("UI/Test/TutorialBattle")->loader());
        Engine::GameObject& canvas = *overlay->Build(scene, nullptr);
        auto head = [&](const char* name)
        { return canvas.transform().Find(name)->GetComponent<UI::TalkingHead>(); };
        // The guide's head is the default for this type; the conditional binding after it gives
        // the boss's head to RunPointBossLogic alone.
        c.Bind<UI::TalkingHead>().FromInstance(*head("GuideHead"));
        c.Bind<UI::TalkingHead>()
            .FromInstance(*head("BossHead"))
            .WhenInjectedInto<Assets::Scripts::Tutorial::FirstBattle::RunPointBossLogic>();
        c.Bind<Tutorial::UiBlocker>().FromInstance(*canvas.GetComponentInChildren<Tutorial::UiBlocker>(true));
        c.Bind<Tutorial::TutorialHand>().FromInstance(
            *canvas.GetComponentInChildren<Tutorial::TutorialHand>(true));
    }

    // What the tutorial scene's file does not carry yet: its arena and camera.
    void Standins(Engine::Scene& scene)
    {
        bool rig = false;
        for (Engine::GameObject* root : scene.GetRootGameObjects())
            rig = rig || root->name() == "CameraRig";
        // A rig among the root objects is taken to mean that the scene has its own arena and
        // camera, so neither is built a second time.
        if (rig)
            return;
        const auto arena = ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/Tutorial.arena.json");
        ArenaBuilder::Build(scene, arena);
        Engine::GameObject* made = scene.CreateGameObject("CameraRig");
        Engine::GameObject* camera = scene.CreateGameObject("Camera");
        camera->transform().SetParent(&made->transform(), false);
        camera->AddComponent<Engine::Camera>();
        auto* controller = made->AddComponent<CameraController>();
        controller->CameraTransform = &camera->transform();
        // One default entry, so that the controller's list of configs is not empty.
        controller->Configs.push_back({});
    }

    // Needs the scene loaded and its container made: EXPECT_NE reports a missing one but does not
    // stop the code. Where that is still open, ask InBattle first.
    Engine::Container& battle()
    {
        Engine::Scene* scene = world.sceneManager().GetSceneByName("Tutorial");
        Engine::Container* container = scene != nullptr ? context->SceneContainer(*scene) : nullptr;
        EXPECT_NE(container, nullptr);
        return *container;
    }
    bool InBattle()
    {
        // The order of the tests matters while this is polled: battle() reports a failure when
        // there is no container, so the scene and its container are checked before it is called.
        Engine::Scene* scene = world.sceneManager().GetSceneByName("Tutorial");
        return scene != nullptr && context->SceneContainer(*scene) != nullptr &&
               battle().Resolve<BattlePlayers>().OurPlayer() != nullptr;
    }
    // Up to the first step after the scene's start, the player spawned.
    void ReachTheBattle()
    {
        RunUntil([&] { return InBattle(); });
        RunUntilStep(Tutorial::TutorialStep::left_joystick);
    }
    Player& player() { return *battle().Resolve<BattlePlayers>().OurPlayer(); }
    template <class T>
    T& Logic()
    {
        // The `true` lets inactive objects be found too; T has to exist in the scene, as the
        // result is dereferenced.
        return *world.sceneManager().GetSceneByName("Tutorial")->FindObjectOfType<T>(true);
    }
    Engine::GameObject& CourseObject(const std::string& path)
    {
        Engine::GameObject* course = world.sceneManager().GetSceneByName("Tutorial")->Find("Course");
        EXPECT_NE(course, nullptr);
        Engine::Transform* found = course->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // The course's zombies in their order (a unit takes its own name when it starts): the melee
    // step's, then the grenade step's three.
    Tutorial::TutorialZombie& CourseZombie(int index)
    {
        // Found by child index, so reordering the children under Zombies changes which zombie a
        // test gets.
        Engine::Transform& zombies = CourseObject("Zombies").transform();
        return *zombies.GetChild(index)->GetComponent<Tutorial::TutorialZombie>();
    }
    float TimeScale() const { return world.time().timeScale(); }
    void Seconds(float seconds)
    {
        // Real time, because the steps bring the time scale down to 0, where game time stands
        // still and a wait on it would not end.
        const double until = world.time().realtimeSinceStartupAsDouble() + seconds;
        RunUntil([&] { return world.time().realtimeSinceStartupAsDouble() >= until; });
    }

    EngineTests::TempFolder overlayFolder;
    // Empty until BeforeStart loads them; InstallTutorialBattle dereferences both without a check.
    std::optional<BattleReferences> battleReferences;
    std::optional<UI::HudReferences> hudReferences;
};

}  // namespace OstrikTest
