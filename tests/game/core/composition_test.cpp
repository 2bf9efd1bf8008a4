/*
 * Composes the project's services as the executable does and follows start-up until the main menu
 * is entered. SetUp points the engine at the shipped content, loads the starter scene and records
 * loading steps from the broker; Start then builds the project context from the prepared devices.
 * The advert wrapper snapshots those steps when it is initialised, which turns the construction
 * order into something the test can compare. Frames then run on the headless runner while replies
 * arrive over http, so the loop, the store and the container can be checked before and after the
 * menu.
 */
#include "game/core/composition.h"

#include "engine/core/headless_runner.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/folders.h"
#include "engine/services/ads.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/store.h"
#include "engine/services/vibration.h"
#include "engine/tween/tweens.h"
#include "game/core/ads_service.h"
#include "game/core/analytics.h"
#include "game/core/game_loop_states.h"
#include "game/core/iap_service.h"
#include "game/core/rate_request_service.h"
#include "game/core/scene_content.h"
#include "game/core/shop_service.h"
#include "game/core/time_scale_service.h"
#include "tests/game/core/composition_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Ostrik;

// The local mediation, noting how far start-up had got when it was built.
class WatchedAds final : public Engine::IAdsMediation
{
public:
    // Keeps a reference, not a copy, so the watched list must outlive this object and later steps
    // stay visible through it.
    explicit WatchedAds(const std::vector<std::string>& steps) : _steps(steps) {}
    void Initialize(std::function<void()> onInitialized) override
    {
        // The copy is taken before the call is passed on, so steps published from the callback or
        // later frames cannot get into it.
        stepsAtInitialize = _steps;
        local.Initialize(std::move(onInitialized));
    }
    void SetCallbacks(Engine::AdType type, Engine::AdCallbacks callbacks) override
    {
        local.SetCallbacks(type, std::move(callbacks));
    }
    bool IsReady(Engine::AdType type) const override { return local.IsReady(type); }
    void Show(Engine::AdType type) override { local.Show(type); }

    Engine::LocalAdsMediation local;
    std::vector<std::string> stepsAtInitialize;

private:
    const std::vector<std::string>& _steps;
};

// The project-wide context as the executable builds it, against the real stand-in.
class CompositionTest : public OstrikTest::CompositionFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use its folder and http
        // client.
        StandInTest::SetUp();
        const auto content = std::filesystem::path(OSTRIK_GAME_DATA_FILE).parent_path();
        Engine::Folders::SetContent(content);
        Engine::Folders::SetData(folder / "data");
        http.PollEachFrame(world);
        runner.WaitOn(&http);
        OstrikTest::RegisterShippedScenes(world);
        world.sceneManager().LoadScene("GameStarter");
        // Subscribed before Start, because the first loading step is published while the context
        // is starting and would otherwise be missed.
        broker.Receive<LoadingStepMessage>().Subscribe([this](const LoadingStepMessage& m)
                                                       { steps.push_back(m.Text()); });

        devices = DevicesFor(world, ads);
    }

    void TearDown() override
    {
        // The context goes first, while the world, devices and broker that its services were built
        // on still exist. The static analytics and folder settings are cleared next so they do not
        // carry over into another test.
        context.reset();
        Analytics::Reset();
        Engine::Folders::Reset();
        StandInTest::TearDown();
    }

    // Kept apart from SetUp so that a test decides when composition happens. The installer reads
    // the devices member when it runs, so SetUp must have filled it by then.
    void Start()
    {
        context.emplace(world);
        context->AddInstaller([this](Engine::Container& c)
                              { GlobalServicesInstaller::InstallBindings(c, devices); });
        context->Start();
    }

    Engine::Container& container() { return context->container(); }

    // Frames on the virtual clock, the replies polled in between, until `done`.
    template <class Pred>
    void RunUntil(Pred done)
    {
        // The limit is 60 * 600 = 36000. Running out is a fatal failure, but it returns from this
        // helper alone, so the checks after the call still run.
        ASSERT_TRUE(runner.RunUntil(done, 60 * 600));
    }

    Engine::World world;
    Engine::HeadlessRunner runner{world};
    std::vector<std::string> steps;
    // Declared after the steps because it refers to them. Members are destroyed in reverse order,
    // so the list outlives the adverts.
    WatchedAds ads{steps};
    Devices devices;
    std::optional<Engine::ProjectContext> context;
};

TEST_F(CompositionTest, TheLoopStartsBeforeTheAdvertsAndTheMenuEntryInitialisesTheShopsStore)
{
    Start();
    // The game loop's start had begun the game-data step when the advert manager was built.
    ASSERT_FALSE(ads.stepsAtInitialize.empty());
    EXPECT_EQ(ads.stepsAtInitialize.front(), "Check server gamedata version");
    EXPECT_TRUE(ads.local.Initialized());
    // Building the project must leave the store alone; the count becomes 1 once the menu has been
    // entered.
    EXPECT_EQ(store.Initializations(), 0);

    // The loop's construction keeps the screen awake and makes room for the interface's tweens.
    EXPECT_TRUE(local.display.KeepScreenAwake());
    EXPECT_EQ(Engine::Tweens::Of(world).TweenCapacity(), 1000);
    EXPECT_EQ(Engine::Tweens::Of(world).SequenceCapacity(), 250);

    bool menu = false;
    std::vector<std::string> states;
    auto& loop = container().Resolve<IGameLoop>();
    loop.CurrentState().Subscribe(
        [&](IGameLoopBaseState* state)
        {
            // Subscribing delivers the current state at once, and that is still null here, which
            // is why the expected list begins with "none".
            states.push_back(state == nullptr                                 ? "none"
                             : dynamic_cast<InitState*>(state) != nullptr     ? "InitState"
                             : dynamic_cast<MainMenuState*>(state) != nullptr ? "MainMenuState"
                                                                              : "other");
        });
    loop.StateLoaded<MainMenuState>().Subscribe([&](MainMenuState*) { menu = true; });
    RunUntil([&] { return menu; });
    EXPECT_TRUE(errors.empty());
    // Start-up is current before the menu that it entered.
    EXPECT_EQ(states, (std::vector<std::string>{"none", "InitState", "MainMenuState"}));
    // The menu entry initialised the store with the data's real-money products.
    EXPECT_EQ(store.Initializations(), 1);
    EXPECT_FALSE(store.Registered().empty());

    auto& shop = container().Resolve<ShopService>();
    // Comparing addresses proves that the interface and the concrete type resolve to one object,
    // not to two equal ones.
    EXPECT_EQ(&container().Resolve<IShopService>(), &shop);
    EXPECT_TRUE(shop.Store().Initialized());
    // The project-wide store service is a second one that nothing uses.
    EXPECT_NE(&container().Resolve<IAPService>(), &shop.Store());
    EXPECT_FALSE(container().Resolve<IAPService>().Initialized());
    EXPECT_NE(container().TryResolve<Assets::Scripts::Services::Ads::IAdsService>(), nullptr);
    EXPECT_NE(container().TryResolve<Assets::Scripts::Services::TimeScaleService>(), nullptr);
    EXPECT_NE(container().TryResolve<Assets::Scripts::Services::RateRequestService>(), nullptr);
}

}  // namespace
