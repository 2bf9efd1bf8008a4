/*
 * Starts the game headless with the shipped content and the project's own installers, then checks
 * what the battle scene's container holds. SetUp composes the project and runs frames until the
 * main menu has loaded; OpenBattle adds the battle scene through ScenesService and returns its
 * container, and CloseBattle unloads it. The tests compare the bindings with a fixed table, check
 * which services were made and in what sequence, and use weak pointers to see that unloading
 * releases them and a second battle gets new ones. A container from OpenBattle belongs to the
 * loaded scene, so it is not used after CloseBattle.
 */
#include "game/battle/match/battle_installers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/folders.h"
#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/zombie_spawner.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/range_weapon.h"
#include "game/core/loop/composition.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/parents_service.h"
#include "tests/game/core/composition_fixture.h"

namespace
{

using namespace Ostrik;
using Info = Engine::Container::BindingInfo;

// The project composed as the executable does, against the real stand-in, up to the menu; then the
// battle scene as the battle state adds it.
class BattleCompositionTest : public OstrikTest::CompositionFixture
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The folders are set first because the content loaded below is read through this path and
        // the data goes under the fixture's own temporary folder.
        const std::filesystem::path content = OSTRIK_CONTENT_DIR;
        Engine::Folders::SetContent(content);
        Engine::Folders::SetData(folder / "data");
        http.PollEachFrame(world);
        runner.WaitOn(&http);
        RegisterBattleContent(content);
        OstrikTest::RegisterShippedScenes(world, true);
        references = BattleReferences::Load(content / "installers.json", content);
        world.sceneManager().LoadScene("GameStarter");
        devices = DevicesFor(world, local.ads);

        context.emplace(world);
        // The installers capture this and read devices and references when they run, so those
        // members have to be filled before Start and outlive the context.
        context->AddInstaller(
            [this](Engine::Container& c)
            {
                GlobalServicesInstaller::InstallBindings(c, devices);
                BattleServicesInstaller::InstallBindings(c);
            });
        // Two installers share one scene name, and their order here is the binding order the first
        // test expects: the battle set first, then the battle-royale set. They run when the scene
        // opens, so a second battle goes through them again.
        context->AddSceneInstaller("BattleRoyale", [this](Engine::Container& c)
                                   { BattleInstaller::InstallBindings(c, *references); });
        context->AddSceneInstaller("BattleRoyale", [this](Engine::Container& c)
                                   { BattleRoyaleInstaller::InstallBindings(c, *references); });
        context->Start();
        bool menu = false;
        context->container().Resolve<IGameLoop>().StateLoaded<MainMenuState>().Subscribe([&](MainMenuState*)
                                                                                         { menu = true; });
        // The limit of 36000 frames turns a start that never reaches the menu into a failure
        // instead of a hang. A failed ASSERT in SetUp skips the test body, while TearDown still
        // runs.
        ASSERT_TRUE(runner.RunUntil([&] { return menu; }, 60 * 600));
    }

    void TearDown() override
    {
        // The world quits while the context and its services still exist, and the context goes
        // before the shared state it may use. Analytics and Folders are reset because they are
        // static and would carry over into the next test.
        world.Quit();
        context.reset();
        Analytics::Reset();
        Engine::Folders::Reset();
        StandInTest::TearDown();
    }

    // The battle scene beside the menu, through the scenes service; its context.
    Engine::Container& OpenBattle()
    {
        bool loaded = false;
        context->container().Resolve<ScenesService>().StartBattleRoyale().Subscribe([&](Engine::Unit)
                                                                                    { loaded = true; });
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // reference cannot do. A load that times out goes on to the lookup below.
        EXPECT_TRUE(runner.RunUntil([&] { return loaded; }, 600));
        Engine::Scene* scene = world.sceneManager().GetSceneByName("BattleRoyale");
        Engine::Container* container = scene != nullptr ? context->SceneContainer(*scene) : nullptr;
        // There is no container to return a reference to, so the test is ended by an exception,
        // which the test framework reports as a failure.
        if (container == nullptr)
            throw std::runtime_error("the battle scene has no context");
        return *container;
    }

    // Unloading is asynchronous: the frames that follow let it complete, so callers may check at
    // once that the scene and its services are gone.
    void CloseBattle()
    {
        world.sceneManager().UnloadSceneAsync("BattleRoyale");
        runner.RunFrames(2);
    }

    // Gives the type name in the form the container reports, so that the expected table and the
    // making order can be compared as strings.
    template <class T>
    static std::string Name()
    {
        return Engine::detail::TypeName(typeid(T));
    }

    // Declaration order matters, since members are destroyed in reverse: the context goes first,
    // then the references and devices its installers read, and the world last, after the runner
    // that refers to it.
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Devices devices;
    std::optional<BattleReferences> references;
    std::optional<Engine::ProjectContext> context;
};

TEST_F(BattleCompositionTest, TheBattleSceneHoldsTheBattleAndBattleRoyaleSetsInTheirOrder)
{
    // Two rows below are spelled out as strings. TemplateZombies sits in an anonymous namespace of
    // another source, so Name cannot be given the type.
    Engine::Container& battle = OpenBattle();
    // Binding order, what is eager, startable, per-frame and disposable: Initialize runs in this order
    // and Dispose in the reverse.
    const std::vector<Info> expected = {
        {Name<LevelUpBonusService>(), false, false, false, false},
        {Name<Layers>(), false, false, false, false},
        {Name<BattlePlayers>(), false, false, false, false},
        {Name<ParentsService>(), false, false, false, false},
        {Name<CameraController>(), false, false, false, false},
        {Name<MapGridService>(), false, true, true, false},
        {Name<AI::AiGlobalService>(), false, true, true, false},
        {Name<BattleStatisticsService>(), true, true, false, true},
        {Name<BattleDebug>(), true, false, false, false},
        {Name<Grenade::Factory>(), false, false, false, false},
        {Name<RangeWeapon::Factory>(), false, false, false, false},
        {Name<PlayerInstantiator>(), false, false, false, false},
        {Name<PlayerFactory>(), false, false, false, false},
        {Name<CollectableFactory>(), false, false, false, false},
        {Name<BattleRoyaleZone>(), false, false, false, false},
        {"Ostrik::BattleRoyaleZoneView", false, false, false, false},
        {Name<ZombieSpawner>(), true, true, false, true},
        {"Ostrik::(anonymous namespace)::TemplateZombies", false, false, false, false},
        {Name<EndBattleObserver>(), true, true, false, true},
    };
    // The whole list is compared, so an added, missing or moved binding fails as surely as a
    // changed flag. A new binding needs its row at the matching place.
    EXPECT_EQ(battle.Describe(), expected);

    // Every row answers in the scene, the scene instances are the scene's own objects.
    Engine::Scene& scene = *world.sceneManager().GetSceneByName("BattleRoyale");
    EXPECT_EQ(&battle.Resolve<ParentsService>(), scene.FindObjectOfType<ParentsService>());
    EXPECT_EQ(&battle.Resolve<BattleRoyaleZone>(), scene.FindObjectOfType<BattleRoyaleZone>());
    EXPECT_EQ(&battle.Resolve<CameraController>(), scene.FindObjectOfType<CameraController>());
    // The interface and the concrete type must lead to one object; two separate factories would
    // also resolve, but this comparison of addresses would fail.
    EXPECT_EQ(&battle.Resolve<IPlayerFactory>(), &battle.Resolve<PlayerFactory>());
    EXPECT_NE(battle.TryResolve<LevelUpBonusService>(), nullptr);
    EXPECT_NE(battle.TryResolve<CollectableFactory>(), nullptr);
    EXPECT_NE(battle.TryResolve<Grenade::Factory>(), nullptr);
    EXPECT_NE(battle.TryResolve<RangeWeapon::Factory>(), nullptr);
    EXPECT_NE(battle.TryResolve<IZombieFactory>(), nullptr);
    // The project-wide services reach the scene; the scene's own do not leak out.
    EXPECT_EQ(&battle.Resolve<ScenesService>(), &context->container().Resolve<ScenesService>());
    // TryResolve answers null for an unknown type, which is what lets this check that the project
    // container has no map grid while a battle is open.
    EXPECT_EQ(context->container().TryResolve<MapGridService>(), nullptr);
}

TEST_F(BattleCompositionTest, TheEagerServicesAreMadeAsTheSceneOpensAndUnloadingEndsThem)
{
    Engine::Container& battle = OpenBattle();
    const auto& made = battle.MadeOrder();
    // Gives the position in the making order, or the size of the list when the name is absent.
    // That is why a position below the size, in the loop that follows, means the service was made.
    const auto at = [&](const std::string& name)
    { return std::find(made.begin(), made.end(), name) - made.begin(); };
    for (const std::string& eager : {Name<BattleStatisticsService>(), Name<BattleDebug>(),
                                     Name<ZombieSpawner>(), Name<EndBattleObserver>()})
        EXPECT_LT(at(eager), static_cast<long>(made.size())) << eager;
    // Made in binding order, each after what it is made from.
    EXPECT_LT(at(Name<MapGridService>()), at(Name<AI::AiGlobalService>()));
    // EndBattleObserver is the last of the nineteen bindings, yet it comes before
    // BattleStatisticsService, the eighth, because the statistics are constructed from it.
    // Dependencies therefore override the plain binding order.
    EXPECT_LT(at(Name<EndBattleObserver>()), at(Name<BattleStatisticsService>()));
    EXPECT_LT(at(Name<BattleStatisticsService>()), at(Name<BattleDebug>()));
    EXPECT_LT(at(Name<BattleDebug>()), at(Name<ZombieSpawner>()));

    // The shared pointers returned here are temporaries that end with their statements, so the
    // weak pointers do not keep the services alive and show whether something else still does.
    const std::weak_ptr<MapGridService> grid = battle.ResolveShared<MapGridService>();
    const std::weak_ptr<ZombieSpawner> spawner = battle.ResolveShared<ZombieSpawner>();
    CloseBattle();
    EXPECT_TRUE(grid.expired());
    EXPECT_TRUE(spawner.expired());
    EXPECT_EQ(world.sceneManager().GetSceneByName("BattleRoyale"), nullptr);
}

TEST_F(BattleCompositionTest, ASecondBattleGetsFreshSingles)
{
    Engine::Container& first = OpenBattle();
    first.Resolve<BattlePlayers>();
    const std::weak_ptr<BattlePlayers> players = first.ResolveShared<BattlePlayers>();
    // The observer is resolved by its interface and cast back to the concrete type, which is valid
    // because that is the type bound behind it.
    const std::weak_ptr<EndBattleObserver> end =
        std::static_pointer_cast<EndBattleObserver>(first.ResolveShared<IEndBattleObserver>());
    CloseBattle();
    // Freshness is judged by the old objects having expired, not by comparing addresses, as a new
    // object may be given the memory of a freed one.
    ASSERT_TRUE(players.expired());
    ASSERT_TRUE(end.expired());

    Engine::Container& second = OpenBattle();
    EXPECT_EQ(second.Resolve<BattlePlayers>().Bots().size(), 0u);
    // Resolving twice must give the same object: fresh for the battle, but single within it.
    EXPECT_EQ(&second.Resolve<BattlePlayers>(), &second.Resolve<BattlePlayers>());
}

}  // namespace
