/*
 * Runs the menu entry and the start-up entry one at a time against a scripted backend, with a loop
 * that notes which state is asked for next without running it. A test scripts the backend first,
 * then builds a state and hands its Enter() observable to RunFrames, which steps the virtual clock
 * until the entry ends. Meanwhile the broker subscriptions made in SetUp collect loading steps and
 * error types. A test can therefore compare what the entry yielded with what was reported on the
 * way and which scene was left loaded.
 */
#include "game/core/game_loop_states.h"

#include "engine/core/headless_runner.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/rx/subject.h"
#include "game/core/api/game_data_api.h"
#include "game/core/game_data_service.h"
#include "game/core/game_loop_contracts.h"
#include "game/core/scene_content.h"
#include "game/core/scenes_service.h"
#include "tests/game/core/stand_in_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using namespace Ostrik;
using DevBackend::Failure;

// The menu entry's shop step, answered at once.
class ReadyShop final : public IShopService
{
public:
    Engine::Observable<bool> Init() override
    {
        // Counted per call, not per subscription, so a test can tell that the entry asked for the
        // shop exactly once.
        ++inits;
        return Engine::Rx::Return(true);
    }
    int inits = 0;
};

class NoTutorialYet final : public ITutorialService
{
public:
    void EndTutorial() override {}
    void Init(const std::string&) override {}
    bool IsActive() const override { return false; }
    void Start() override {}
};

// A loop that records entries instead of running them, so one state is tested at a time.
class RecordingLoop final : public IGameLoop
{
public:
    const Engine::ReadOnlyReactiveProperty<IGameLoopBaseState*>& CurrentState() const override
    {
        return current;
    }
    std::vector<std::type_index> entries;
    // Stays null, since EnterErased below never makes a state current.
    Engine::ReactiveProperty<IGameLoopBaseState*> current{nullptr};

protected:
    // Throws so that a state which looks up another one through the loop fails its test at once.
    IGameLoopBaseState& StateOf(std::type_index) override { throw std::logic_error("no states here"); }
    // Drops the enter function, so the next state never runs. The returned observable completes
    // without a value, so whoever waits on it is not left hanging.
    Engine::Observable<bool> EnterErased(std::type_index type, EnterFunction) override
    {
        entries.push_back(type);
        return Engine::Rx::Empty<bool>();
    }
    void Subscribe(const Engine::Observable<bool>& entry) override { entry.Subscribe(); }
};

// The start-up and menu states against the real stand-in, on the virtual clock, with the shipped
// scenes registered.
class GameLoopStatesTest : public OstrikTest::StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        http.PollEachFrame(world);
        runner.WaitOn(&http);
        // The scenes have to be registered before the next line can load one by name.
        OstrikTest::RegisterShippedScenes(world);
        world.sceneManager().LoadScene("GameStarter");
        broker.Receive<ErrorMessage>().Subscribe([this](const ErrorMessage& m)
                                                 { errorTypes.push_back(m.Type()); });
        broker.Receive<LoadingStepMessage>().Subscribe([this](const LoadingStepMessage& m)
                                                       { steps.push_back(m.Text()); });
    }

    // Frames of the virtual clock, with the HTTP replies polled in between, until the entry ends.
    template <class T>
    Outcome<T> RunFrames(const Engine::Observable<T>& entry)
    {
        Outcome<T> outcome;
        // The handlers are attached before any frame runs, because an entry may yield during the
        // subscription itself.
        entry.Subscribe([&](const T& v) { outcome.values.push_back(v); },
                        [&](std::exception_ptr e) { outcome.error = e; }, [&] { outcome.completed = true; });
        // Stops on completion or error. An entry that does neither is given up after MaxFrames, so
        // it cannot hang the test run.
        runner.RunUntil([&] { return outcome.ended(); }, MaxFrames);
        return outcome;
    }

    // Counts launch errors alone; other types stay in errorTypes, which is how a test tells a
    // launch error from a service's own report.
    int LaunchErrors() const
    {
        return static_cast<int>(
            std::count(errorTypes.begin(), errorTypes.end(), ErrorMessageType::LaunchError));
    }

    // 36000 frames, which is ten minutes at 60 frames a second.
    static constexpr int MaxFrames = 60 * 600;
    // Declared before the runner and the scenes service, which are built from it; members are made
    // in this order and destroyed in reverse.
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    std::vector<ErrorMessageType> errorTypes;
    std::vector<std::string> steps;
    RecordingLoop loop;
    ScenesService scenes{world};
    ReadyShop shop;
    NoTutorialYet tutorialState;
};

TEST_F(GameLoopStatesTest, ATrialsErrorGivesOneLaunchErrorAndStopsTheMenuEntry)
{
    SignIn();
    backend->SetFailure("GET", "v1/trials/data", Failure::NotJson);
    MainMenuState state(loop, scenes, shop, trials, trophyRoad, world, broker);

    const auto outcome = RunFrames(state.Enter());
    // The failure arrives as the value false, not as an error of the observable.
    EXPECT_EQ(outcome.values, std::vector<bool>{false});
    EXPECT_EQ(LaunchErrors(), 1);
    // The list ends at the step that failed. The request check below shows that the trophies road
    // was not asked for behind the scenes either.
    EXPECT_EQ(steps, (std::vector<std::string>{"Shop", "Trials"}));
    EXPECT_FALSE(scenes.IsSceneLoaded(Scenes::MainMenu));
    for (const auto& request : backend->Requests())
        EXPECT_NE(request.path, "v1/trophies-road/data");
}

TEST_F(GameLoopStatesTest, TheMenuEntryReachesTheMenuSceneWithoutErrors)
{
    SignIn();
    MainMenuState state(loop, scenes, shop, trials, trophyRoad, world, broker);
    const auto outcome = RunFrames(state.Enter());
    EXPECT_EQ(outcome.values, std::vector<bool>{true});
    EXPECT_EQ(LaunchErrors(), 0);
    EXPECT_EQ(shop.inits, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"Shop", "Trials", "Trophies road", "Load scene"}));
    EXPECT_TRUE(scenes.IsSceneLoaded(Scenes::MainMenu));
    // Not before the estimate: entry at 0 s gives 2 s.
    EXPECT_GT(world.time().realtimeSinceStartup(), 2.0f);
}

TEST_F(GameLoopStatesTest, AGameDataFailureGivesNoLaunchErrorAndStopsStartUp)
{
    // The data service reports its own failure; start-up stops at the loading screen.
    for (const Failure failure : {Failure::CloseConnection, Failure::NotJson, Failure::BadGateway})
    {
        SCOPED_TRACE(static_cast<int>(failure));
        // The fixture is shared by all three passes, so errors and scripted replies of the last
        // one must go first.
        errorTypes.clear();
        backend->ClearScript();
        backend->SetFailure("GET", "v1/game-data/version", failure);
        // A new service for each pass, so nothing it kept from the previous failure can affect
        // this one.
        GameDataService gameData(std::make_shared<API::GameDataAPI>(environment), environment, world,
                                 {OSTRIK_GAME_DATA_FILE, folder / "downloaded.gdjs"});
        InitState state(loop, scenes, gameData, social, userService, battleApi, tutorialState, broker);

        const auto outcome = RunFrames(state.Enter());
        // Start-up completes without any value here, unlike the menu entry, which yields false
        // when it stops.
        EXPECT_TRUE(outcome.completed);
        EXPECT_TRUE(outcome.values.empty());
        EXPECT_EQ(LaunchErrors(), 0);
        // Some error must be reported, just not a launch error; otherwise the player would be
        // stopped without a message.
        EXPECT_FALSE(errorTypes.empty());
        EXPECT_TRUE(loop.entries.empty());
        // Sign-in comes after the game data, so no user may exist yet.
        EXPECT_EQ(userService.User(), nullptr);
        EXPECT_TRUE(scenes.IsSceneLoaded(Scenes::LoadingScreen));
    }
}

// SignIn() is not called here, because signing in is part of what the entry itself must do.
TEST_F(GameLoopStatesTest, StartUpSignsInAndEntersTheMenu)
{
    GameDataService gameData(std::make_shared<API::GameDataAPI>(environment), environment, world,
                             {OSTRIK_GAME_DATA_FILE, folder / "downloaded.gdjs"});
    InitState state(loop, scenes, gameData, social, userService, battleApi, tutorialState, broker);
    const auto outcome = RunFrames(state.Enter());
    EXPECT_EQ(outcome.values, std::vector<bool>{true});
    EXPECT_EQ(LaunchErrors(), 0);
    ASSERT_NE(userService.User(), nullptr);
    // Only the request to enter the menu is checked; the recording loop does not run that state.
    EXPECT_EQ(loop.entries, std::vector<std::type_index>{typeid(MainMenuState)});
}

}  // namespace
