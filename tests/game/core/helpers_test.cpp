/*
 * Exercises the coroutine, vector and list helpers. The coroutine tests start routines on a
 * component in a small world and step it in frames of 0.25 s, so that expected times can be
 * counted in frames. The vector and list tests need no world and compare results directly.
 */
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/shared/coroutines.h"
#include "game/core/shared/list_extensions.h"
#include "game/core/shared/vector_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

using Ostrik::Coroutines;
using Ostrik::VectorExtensions;

// Has no behaviour of its own; it gives routines an owner, whose destruction ends them.
class Host : public Engine::Component
{
};

class TimerWorld : public ::testing::Test
{
protected:
    // A step of 0.25 is exact in binary, so four frames add up to exactly one second without
    // drift.
    TimerWorld() : scene(world.sceneManager().CreateScene("Test")), runner(world, 0.25)
    {
        host = scene.CreateGameObject("host")->AddComponent<Host>();
    }
    // Scaled times at which the action ran.
    std::vector<float> ranAt;
    // Must come before scene and runner, which are set up from it in the constructor.
    Engine::World world;
    Engine::Scene& scene;
    Engine::HeadlessRunner runner;
    Host* host = nullptr;
};

TEST_F(TimerWorld, RepeatRunsAtOnceThenEveryInterval)
{
    host->StartRoutine(Coroutines::Repeat(1.0f, [&] { ranAt.push_back(world.time().time()); }));
    runner.RunFrames(12);  // three seconds of frames
    // Runs at 0, 1 and 2 s are certain within 12 frames; whether one at 3 s also falls inside is
    // left open.
    ASSERT_GE(ranAt.size(), 3u);
    EXPECT_FLOAT_EQ(ranAt[0], 0.0f);
    EXPECT_FLOAT_EQ(ranAt[1], 1.0f);
    EXPECT_FLOAT_EQ(ranAt[2], 2.0f);
}

TEST_F(TimerWorld, RepeatAtTimeScaleZeroRunsOnlyTheFirstTime)
{
    // Scaled time stands still, so the one-second interval never passes, although 40 frames would
    // otherwise cover ten seconds.
    world.time().SetTimeScale(0.0f);
    host->StartRoutine(Coroutines::Repeat(1.0f, [&] { ranAt.push_back(0.0f); }));
    runner.RunFrames(40);
    EXPECT_EQ(ranAt.size(), 1u);
}

TEST_F(TimerWorld, SkipFrameRunsInTheNextFrameAndWaitAfterItsTime)
{
    std::vector<int> frames;
    runner.RunFrames(2);
    const int started = world.time().frameCount();
    host->StartRoutine(Coroutines::SkipFrame([&] { frames.push_back(world.time().frameCount()); }));
    host->StartRoutine(Coroutines::Wait(1.0f, [&] { ranAt.push_back(world.time().time()); }));
    runner.RunFrames(1);
    EXPECT_EQ(frames, (std::vector<int>{started + 1}));
    EXPECT_TRUE(ranAt.empty());
    // Seven frames in total make 1.75 s, past the one-second wait, and the action must still have
    // run just once.
    runner.RunFrames(6);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_GE(ranAt[0], 1.0f);
}

TEST_F(TimerWorld, RoutinesEndWithTheirComponent)
{
    // The interval equals the frame step, so a routine that survived its component would add to
    // the count during the eight frames below.
    host->StartRoutine(Coroutines::Repeat(0.25f, [&] { ranAt.push_back(0.0f); }));
    runner.RunFrames(2);
    // The host goes with its object, so the pointer must not be used after this.
    Engine::Destroy(&host->gameObject());
    runner.RunFrames(1);  // destroyed at the end of this frame
    const auto count = ranAt.size();
    runner.RunFrames(8);
    EXPECT_EQ(ranAt.size(), count);
}

TEST(VectorExtensions, ClampAndRotate)
{
    struct ClampCase
    {
        Engine::Vector2 in, out;
    };
    // (3, 4) has length 5 and is scaled down to length 1, while (0.3, 0.4) has length 0.5 and is
    // kept as it is.
    for (const ClampCase c : {ClampCase{{3, 4}, {0.6f, 0.8f}}, ClampCase{{0.3f, 0.4f}, {0.3f, 0.4f}},
                              ClampCase{{0.000001f, 0}, {0, 0}}, ClampCase{{0, -2}, {0, -1}}})
    {
        const auto got = VectorExtensions::Clamp01(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-6f);
        EXPECT_NEAR(got.y, c.out.y, 1e-6f);
    }
    // The turn is in the x-z plane: x goes to z, and the height of 5 is dropped to 0.
    const auto r3 = VectorExtensions::Rotate(Engine::Vector3(1, 5, 0), 90.0f);
    EXPECT_NEAR(r3.x, 0.0f, 1e-6f);
    EXPECT_EQ(r3.y, 0.0f);
    EXPECT_NEAR(r3.z, 1.0f, 1e-6f);
    const auto r2 = VectorExtensions::Rotate(Engine::Vector2(1, 0), 90.0f);
    EXPECT_NEAR(r2.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r2.y, 1.0f, 1e-6f);
    const auto g = VectorExtensions::ToVector3(Engine::Vector2(2, 3));
    EXPECT_EQ(g.x, 2.0f);
    EXPECT_EQ(g.y, 0.0f);
    EXPECT_EQ(g.z, 3.0f);
}

TEST(ListExtensions, RandomizeIsAPermutationFixedBySeed)
{
    const std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    const auto a = Ostrik::ListExtensions::Randomize(values, 7);
    EXPECT_EQ(a, Ostrik::ListExtensions::Randomize(values, 7));
    // Sorting a copy must give the input back, which shows that no value was lost or doubled.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, values);

    Engine::Random random(3);
    for (int i = 0; i < 50; ++i)
    {
        const int v = Ostrik::ListExtensions::RandomValue(values, random);
        EXPECT_TRUE(v >= 1 && v <= 8);
    }
    // An empty list has no value to return, so the call must throw.
    EXPECT_THROW(Ostrik::ListExtensions::RandomValue(std::vector<int>{}, random), Engine::ArgumentException);
    int x = 0;
    // Comparing addresses shows that With returns the very object it was given, not a copy.
    EXPECT_EQ(&Ostrik::Extensions::With(x, [](int& y) { y = 5; }), &x);
    EXPECT_EQ(x, 5);
}

}  // namespace
