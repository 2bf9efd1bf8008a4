/*
 * Checks the coroutines that a component can start: when they resume, what the different waits
 * count and what ends them. A test starts a routine on a host object, advances frames with the
 * runner and then looks at the shared log, the step counter or a flag set when the coroutine frame
 * is freed. The lambda routines reach their captures through the closure object, so that object
 * must stay alive for as long as the routine can be resumed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "tests/engine/core/world_fixture.h"

namespace EngineTest
{
namespace
{

using ::testing::ElementsAre;

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard
{
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineTest : public WorldFixture
{
protected:
    struct Host : Engine::Component
    {
    };

    Host* NewHost(const char* name = "Host") { return scene.CreateGameObject(name)->AddComponent<Host>(); }

    // Counts one step per frame until stopped; flags when its frame is freed.
    Engine::Routine Forever(bool& destroyed)
    {
        // The loop never returns, so this guard is destroyed when the suspended coroutine frame is
        // destroyed from outside.
        FrameGuard guard{&destroyed};
        for (;;)
        {
            ++steps;
            co_await Engine::SkipFrame();
        }
    }

    int steps = 0;
};

TEST_F(RoutineTest, ScaledWaitHoldsAtScaleZeroWhileRealtimeWaitRuns)
{
    Host* host = NewHost();
    auto scaled = [&]() -> Engine::Routine
    {
        co_await Engine::Wait(0.5f);
        log.push_back("scaled");
    };
    auto real = [&]() -> Engine::Routine
    {
        co_await Engine::WaitRealtime(0.5f);
        log.push_back("real");
    };
    host->StartRoutine(scaled());
    host->StartRoutine(real());
    world.time().SetTimeScale(0.0f);
    runner.RunFrames(1);
    EXPECT_TRUE(log.empty());
    runner.RunFrames(1);
    EXPECT_THAT(log, ElementsAre("real"));
    runner.RunFrames(20);
    EXPECT_THAT(log, ElementsAre("real"));
    // The scaled wait made no progress during the 22 frames at scale 0. From here it takes two
    // frames, as many as the realtime wait took.
    world.time().SetTimeScale(1.0f);
    runner.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("real", "scaled"));
}

TEST_F(RoutineTest, RunsToFirstSuspensionAtStartThenOneStepPerSkippedFrame)
{
    Host* host = NewHost();
    bool destroyed = false;
    host->StartRoutine(Forever(destroyed));
    // StartRoutine itself runs the body up to its first co_await, before any frame. Three frames
    // then give 1 + 3 = 4.
    EXPECT_EQ(steps, 1);
    runner.RunFrames(3);
    EXPECT_EQ(steps, 4);
    // Ended here: its frame's guard points at this body's flag, which must outlive it.
    Engine::Destroy(&host->gameObject());
    runner.RunFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, OwnerDestroyEndsTheRoutineAndFreesItsFrame)
{
    Host* host = NewHost();
    bool destroyed = false;
    host->StartRoutine(Forever(destroyed));
    runner.RunFrames(1);
    Engine::Destroy(&host->gameObject());
    runner.RunFrames(1);  // still resumed in the frame of the destroy
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(world.routines().count(), 0u);
    const int before = steps;
    runner.RunFrames(3);
    EXPECT_EQ(steps, before);
}

TEST_F(RoutineTest, DeactivationEndsTheRoutineButDisablingTheComponentDoesNot)
{
    Host* host = NewHost();
    bool destroyed = false;
    const Engine::RoutineHandle handle = host->StartRoutine(Forever(destroyed));
    host->SetEnabled(false);
    runner.RunFrames(2);
    // One step at the start and two from the frames, so disabling the component did not hold the
    // routine back.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(world.routines().IsRunning(handle));

    host->gameObject().SetActive(false);
    // The routine ends inside SetActive, without waiting for a frame, and activating the object
    // again does not revive it.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(world.routines().IsRunning(handle));
    host->gameObject().SetActive(true);
    runner.RunFrames(2);
    EXPECT_EQ(steps, 3);

    // And an inactive object refuses new routines.
    host->gameObject().SetActive(false);
    Engine::ScopedLogCapture capture;
    // A refused start returns a handle that tests false and logs a warning.
    EXPECT_FALSE(host->StartRoutine(Forever(destroyed)));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(RoutineTest, StopRoutineFromInsideAndOutside)
{
    Host* host = NewHost();
    Engine::RoutineHandle self;
    auto stopsItself = [&]() -> Engine::Routine
    {
        // self is assigned when StartRoutine returns. Without this suspension the body would read
        // the handle before it was set.
        co_await Engine::SkipFrame();
        // A plain call cannot suspend the running body, so it carries on to the next co_await and
        // is not resumed from there.
        host->StopRoutine(self);
        co_await Engine::SkipFrame();
        log.push_back("never");
    };
    bool destroyed = false;
    self = host->StartRoutine(stopsItself());
    const auto other = host->StartRoutine(Forever(destroyed));
    runner.RunFrames(3);
    host->StopRoutine(other);
    EXPECT_TRUE(destroyed);
    runner.RunFrames(3);
    EXPECT_TRUE(log.empty());
    // One step at the start and three from the frames before the stop; the three frames after it
    // add none.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, WaitUntilFixedUpdateAndNestedRoutines)
{
    Host* host = NewHost();
    bool gate = false;
    auto inner = [&]() -> Engine::Routine
    {
        log.push_back("inner start");
        co_await Engine::SkipFrame();
        log.push_back("inner end");
    };
    auto outer = [&]() -> Engine::Routine
    {
        co_await Engine::WaitUntil([&] { return gate; });
        log.push_back("gate");
        // The inner routine starts at once, in the same frame, and the outer one continues after
        // it has finished.
        co_await inner();
        log.push_back("after inner");
        co_await Engine::WaitForFixedUpdate();
        log.push_back(world.time().inFixedTimeStep() ? "in fixed step" : "outside");
    };
    host->StartRoutine(outer());
    runner.RunFrames(2);
    EXPECT_TRUE(log.empty());
    gate = true;
    runner.RunFrames(1);
    EXPECT_THAT(log, ElementsAre("gate", "inner start"));
    runner.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("gate", "inner start", "inner end", "after inner", "in fixed step"));
}

TEST_F(RoutineTest, ThrowEndsOnlyThatRoutine)
{
    Host* host = NewHost();
    Engine::ScopedLogCapture capture;
    auto throws = [&]() -> Engine::Routine
    {
        co_await Engine::SkipFrame();
        throw std::runtime_error("routine failed");
    };
    host->StartRoutine(throws());
    // The throw happens in the first frame. The second shows that the ended routine is reported
    // once and not again.
    runner.RunFrames(2);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(world.routines().count(), 0u);
}

}  // namespace
}  // namespace EngineTest
