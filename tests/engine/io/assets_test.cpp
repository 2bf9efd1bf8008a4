/*
 * Drives shared asset loading through a registered sprite whose loader counts its runs. Tests ask
 * a world's asset store for an address and then call Update or run whole frames, because a load is
 * carried out there and not inside Load. Continuations write to a common event list, which shows
 * their order, their number and their silence. The catalog of loaders belongs to the process and
 * not to a world, so the fixture empties it before and after each test.
 */
#include "engine/io/assets.h"

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Sprite
{
    std::string name;
};
struct Sound
{
};

class AssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::AssetCatalog::Clear();
        // The explicit std::function type registers a loader to be run on demand, not a finished
        // object. The loader captures the fixture, so the entry must be gone before the fixture
        // is; TearDown sees to that.
        Engine::AssetCatalog::Add<Sprite>("icons/coin",
                                          std::function<std::shared_ptr<Sprite>()>(
                                              [this]
                                              {
                                                  ++platformLoads;
                                                  return std::make_shared<Sprite>(Sprite{"coin"});
                                              }));
    }
    void TearDown() override { Engine::AssetCatalog::Clear(); }

    Engine::World world;
    // Members are initialised in declaration order, so world has to stay above this reference.
    Engine::Assets& assets = Engine::Assets::Of(world);
    // Counts loader runs, not calls to Load, so shared loads show up as fewer runs than requests.
    int platformLoads = 0;
    std::vector<std::string> events;
};

TEST_F(AssetsTest, TwoOwnersShareOneLoadAndTheLastReleaseUnloads)
{
    // Both requests are made before Update, so they join one pending load: the use count is 2, but
    // the loader runs once.
    auto first = assets.Load<Sprite>("icons/coin");
    auto second = assets.Load<Sprite>("icons/coin");
    first.Then([&](auto sprite) { events.push_back("first " + sprite->name); });
    second.Then([&](auto sprite) { events.push_back("second " + sprite->name); });
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(assets.UseCount("icons/coin"), 2);

    assets.Update();
    EXPECT_EQ(platformLoads, 1);
    EXPECT_TRUE(first.Succeeded());
    // This compares pointers, so both requests must hold the same object and not equal copies.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(events, (std::vector<std::string>{"first coin", "second coin"}));

    assets.Release("icons/coin");
    EXPECT_EQ(assets.UseCount("icons/coin"), 1);
    assets.Release("icons/coin");
    EXPECT_EQ(assets.UseCount("icons/coin"), 0);
    // The request is still held here, yet its result is gone: the count going from 1 to 0 unloads
    // the asset even for requests that remain.
    EXPECT_EQ(first.Result(), nullptr);

    // After the unload the address starts afresh, which brings the loader to its second run.
    assets.Load<Sprite>("icons/coin");
    assets.Update();
    EXPECT_EQ(platformLoads, 2);
}

TEST_F(AssetsTest, ReleaseOfAnUnknownOrEmptyAddressDoesNothing)
{
    // The returned request is dropped at once, yet the use count stays 1. A use ends with Release,
    // not with the life of the request.
    assets.Load<Sprite>("icons/coin");
    assets.Release("");
    assets.Release("icons/never");
    EXPECT_EQ(assets.UseCount("icons/coin"), 1);
}

TEST_F(AssetsTest, ContinuationOnAFinishedLoadRunsOnALaterFrameNotAtOnce)
{
    auto request = assets.Load<Sprite>("icons/coin");
    assets.Update();
    // The asset is already there, so this request is done without an Update. Its continuation
    // still waits for the next one, so a caller never sees it run inside Then.
    auto late = assets.Load<Sprite>("icons/coin");
    EXPECT_TRUE(late.IsDone());
    late.Then([&](auto) { events.push_back("late"); });
    EXPECT_TRUE(events.empty());
    assets.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"late"}));
    // One more Update shows that a continuation is dropped once it has run; the size stays 1.
    assets.Update();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AssetsTest, FailuresReachEveryCallerWithAClearError)
{
    // The count goes up before the throw, so a second attempt would be noticed. The text of the
    // exception must reach the caller behind the address.
    Engine::AssetCatalog::Add<Sprite>("icons/broken", std::function<std::shared_ptr<Sprite>()>(
                                                          [this]() -> std::shared_ptr<Sprite>
                                                          {
                                                              ++platformLoads;
                                                              throw std::runtime_error("bad file");
                                                          }));
    struct Case
    {
        std::string address;
        std::string error;
    };
    // The unknown address has no loader, so the counter stays at 0 throughout. The broken one
    // takes it to 1 on the first load, and the second load must leave it there.
    for (const Case& c : {Case{"icons/unknown", "no asset at address 'icons/unknown'"},
                          Case{"icons/broken", "loading 'icons/broken' failed: bad file"}})
    {
        SCOPED_TRACE(c.address);
        std::vector<std::string> errors;
        assets.Load<Sprite>(c.address).Then([&](auto) { errors.push_back("loaded?"); },
                                            [&](const std::string& e) { errors.push_back(e); });
        assets.Update();
        // The failed load stays: a later load gets the same failure without loading again.
        const int loadsBefore = platformLoads;
        auto again = assets.Load<Sprite>(c.address);
        again.Then({}, [&](const std::string& e) { errors.push_back(e); });
        assets.Update();
        EXPECT_EQ(errors, (std::vector<std::string>{c.error, c.error}));
        EXPECT_EQ(platformLoads, loadsBefore);
        // Failed loads count as uses too, so two calls to Load give 2.
        EXPECT_EQ(assets.UseCount(c.address), 2);
    }
}

TEST_F(AssetsTest, AssetOfAnotherTypeIsAnInvalidCastForThatCallerOnly)
{
    // The mismatched type is asked for first, to show that it does not spoil the shared load for
    // the request that follows. The type is checked per request, after a single loader run.
    auto asSound = assets.Load<Sound>("icons/coin");
    auto asSprite = assets.Load<Sprite>("icons/coin");
    assets.Update();
    EXPECT_FALSE(asSound.Succeeded());
    EXPECT_NE(asSound.Error().find("InvalidCastException"), std::string::npos);
    EXPECT_TRUE(asSprite.Succeeded());
    EXPECT_EQ(platformLoads, 1);
}

TEST_F(AssetsTest, ContinuationOfAGoneOwnerDoesNothing)
{
    bool ownerAlive = true;
    // The third callback tells whether the owner still lives. It would say true now and says false
    // by the time of Update, so it has to be asked at delivery; then neither of the other two
    // runs.
    assets.Load<Sprite>("icons/coin")
        .Then([&](auto) { events.push_back("loaded"); },
              [&](const std::string&) { events.push_back("failed"); }, [&] { return ownerAlive; });
    ownerAlive = false;
    assets.Update();
    EXPECT_TRUE(events.empty());
}

TEST_F(AssetsTest, LoadReleasedByEveryOwnerBeforeItFinishesNeverLoads)
{
    auto request = assets.Load<Sprite>("icons/coin");
    request.Then([&](auto) { events.push_back("loaded"); },
                 [&](const std::string&) { events.push_back("failed"); });
    // One load and one release bring the count to 0 before Update, so the loader is never started.
    // The request still ends, done but not succeeded, and neither callback hears of it.
    assets.Release("icons/coin");
    assets.Update();
    EXPECT_EQ(platformLoads, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Succeeded());
}

TEST_F(AssetsTest, LoadStartedInAContinuationCompletesOnTheNextFrame)
{
    Engine::AssetCatalog::Add<Sound>("sounds/hit", std::make_shared<Sound>());
    Engine::AssetRequest<Sound> inner;
    // The inner load is requested while Update is handing out results. It has to wait for the
    // following Update, even though its sound is registered as a finished object.
    assets.Load<Sprite>("icons/coin").Then([&](auto) { inner = assets.Load<Sound>("sounds/hit"); });
    assets.Update();
    EXPECT_FALSE(inner.IsDone());
    assets.Update();
    EXPECT_TRUE(inner.Succeeded());
}

// Asks for the coin icon in its first Update, and may be destroyed in the same frame.
class CoinView : public Engine::Component
{
public:
    // Not owned, and must be set before the first frame that completes the load, since the
    // continuation writes through it.
    std::vector<std::string>* events = nullptr;
    bool destroySelf = false;
    void Update() override
    {
        if (asked)
        {
            return;
        }
        asked = true;
        // Passing the component to Then ties the continuation to its life, so the captured this is
        // not used once the component is destroyed.
        Engine::Assets::Of(world())
            .Load<Sprite>("icons/coin")
            .Then(*this, [this](auto) { events->push_back(gameObject().name()); });
        if (destroySelf)
        {
            Engine::Destroy(&gameObject());
        }
    }

private:
    bool asked = false;
};

TEST_F(AssetsTest, FrameLoopCompletesLoadsNextFrameAndSkipsThoseWhoseOwnerDied)
{
    Engine::HeadlessRunner runner(world);
    auto& scene = world.sceneManager().CreateScene("Menu");
    auto* gone = scene.CreateGameObject("gone")->AddComponent<CoinView>();
    gone->events = &events;
    gone->destroySelf = true;
    scene.CreateGameObject("kept")->AddComponent<CoinView>()->events = &events;
    // The first frame runs both Updates, which only start the load. The second completes it once
    // for both, and only the surviving object is told.
    runner.RunFrames(1);
    EXPECT_TRUE(events.empty());
    runner.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(platformLoads, 1);
}

TEST_F(AssetsTest, WorldGoneWhileLoadsWaitFreesTheirContinuations)
{
    // Every continuation below keeps a copy of token, so watch expires only when all of them have
    // been destroyed.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    {
        Engine::World other;
        auto& store = Engine::Assets::Of(other);
        // One continuation holds only its token, one also the request it waits on, and one
        // load is still to be started on the frame that never comes.
        auto request = store.Load<Sprite>("icons/coin");
        request.Then([token](auto) {});
        // If waiting continuations were not dropped with the world, a request held by its own
        // continuation could keep itself and the token alive.
        request.Then([token, request](auto) {});
        store.Load<Sprite>("icons/missing").Then([token](auto) {}, [token](const std::string&) {});
        // The test's own reference has to go as well, or watch could not expire.
        token.reset();
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(platformLoads, 0);
}

}  // namespace
