/*
 * Runs timer and frame-delay streams in a headless world and compares the frame numbers at which
 * they deliver. Timed values arrive only while the runner advances frames, so the timing tests run
 * a set number of frames and then read what was recorded. Further tests cover handles that outlive
 * their world and subscriptions tied to a game object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/rx/frame_timers.h"
#include "engine/rx/lifetime.h"
#include "engine/rx/subject.h"

namespace Engine
{
namespace
{

class FrameTimersTest : public ::testing::Test
{
protected:
    World world;
    // A plain frame lasts 0.25 s, a value binary floats hold exactly, so four frames make exactly
    // 1 s and no rounding shifts an expected frame number.
    HeadlessRunner runner{world, 0.25};

    // Frame numbers at which a stream delivered.
    template <class T>
    Disposable Record(const Observable<T>& source, std::vector<int>& frames, bool* completed = nullptr)
    {
        // The handlers keep a reference to frames and the raw completed pointer, so both must
        // outlive the subscription.
        return source.Subscribe([this, &frames](const T&) { frames.push_back(world.time().frameCount()); },
                                {},
                                [completed]
                                {
                                    if (completed != nullptr)
                                    {
                                        *completed = true;
                                    }
                                });
    }
};

TEST_F(FrameTimersTest, TimerCountsScaledOrRealTime)
{
    struct Case
    {
        float timeScale;
        TimeKind kind;
        std::vector<int> expected;
    };
    // One second takes 4 frames at full scale and 8 at half, where a frame counts 0.125 s. At
    // scale 0 scaled time stands still, while real time still gets there in frame 4.
    const Case cases[] = {
        {1.0f, TimeKind::Scaled, {4}},
        {0.5f, TimeKind::Scaled, {8}},
        {0.0f, TimeKind::Scaled, {}},
        {0.0f, TimeKind::Real, {4}},
    };
    for (const auto& c : cases)
    {
        // A fresh world per case starts the frame count and the clock from zero again.
        World w;
        HeadlessRunner r(w, 0.25);
        w.time().SetTimeScale(c.timeScale);
        std::vector<int> frames;
        bool completed = false;
        Rx::Timer(w, 1.0f, c.kind)
            .Subscribe([&](std::int64_t) { frames.push_back(w.time().frameCount()); }, {},
                       [&] { completed = true; });
        r.RunFrames(10);
        EXPECT_EQ(frames, c.expected) << c.timeScale;
        EXPECT_EQ(completed, !c.expected.empty());
    }
}

TEST_F(FrameTimersTest, IntervalTicksEveryPeriodAtMostOncePerFrame)
{
    // Lets the 1 s frame below count in full; a cap under 1 s would cut it short.
    world.time().SetMaximumDeltaTime(2.0f);
    std::vector<std::int64_t> values;
    std::vector<int> frames;
    auto sub = Rx::Interval(world, 0.5f)
                   .Subscribe(
                       [&](std::int64_t v)
                       {
                           values.push_back(v);
                           frames.push_back(world.time().frameCount());
                       });
    runner.RunFrames(4);
    runner.RunFrame(1.0);  // two periods in one frame: one value now, the next one frame later
    runner.RunFrames(1);
    sub.Dispose();
    runner.RunFrames(8);
    EXPECT_EQ(values, (std::vector<std::int64_t>{0, 1, 2, 3}));
    // Ticks fall due at 0.5, 1, 1.5 and 2 s. Frame 5 jumps from 1 s to 2 s and makes two due, so
    // value 2 goes out there and value 3 waits for frame 6.
    EXPECT_EQ(frames, (std::vector<int>{2, 4, 5, 6}));
}

TEST_F(FrameTimersTest, NextFrameAndDelayFrameCountFromTheFrameOfTheCall)
{
    std::vector<int> next;
    std::vector<int> delayed;
    bool delayedDone = false;
    Subject<int> source;
    Disposables subs;
    world.AddSystem(FramePhase::Input,
                    [&]
                    {
                        if (world.time().frameCount() == 3)
                        {
                            Record(Rx::NextFrame(world), next).AddTo(subs);
                            source.OnNext(1);
                            // The source ends in frame 3 with its value still held back; the
                            // completion must not discard that value, which is due in frame 3 + 2
                            // = 5.
                            source.OnCompleted();
                        }
                    });
    Record(Rx::DelayFrame(source.AsObservable(), world, 2), delayed, &delayedDone).AddTo(subs);
    runner.RunFrames(6);
    EXPECT_EQ(next, std::vector<int>{4});
    EXPECT_EQ(delayed, std::vector<int>{5});
    EXPECT_TRUE(delayedDone);
}

// A view may drop its timers after the battle world is gone.
TEST_F(FrameTimersTest, DisposingAfterTheWorldIsGoneIsHarmless)
{
    // Declared outside the block so that the handles and the source outlive the world.
    Disposable timer;
    Disposable delayed;
    Subject<int> source;
    {
        World gone;
        timer = Rx::Interval(gone, 1.0f).Subscribe([](std::int64_t) {});
        delayed = Rx::DelayFrame<int>(source, gone).Subscribe([](int) {});
    }
    timer.Dispose();
    delayed.Dispose();
}

TEST_F(FrameTimersTest, SubscriptionBoundToAnObjectEndsWhenItIsDestroyed)
{
    Scene& scene = world.sceneManager().CreateScene("Test");
    GameObject* owner = scene.CreateGameObject("Owner");
    Subject<int> source;
    int received = 0;
    AddTo(source.Subscribe([&](int) { ++received; }), *owner);
    AddTo(Rx::Interval(world, 0.25f).Subscribe([&](std::int64_t) { ++received; }), *owner);
    source.OnNext(1);
    runner.RunFrames(1);
    EXPECT_EQ(received, 2);
    Destroy(owner);
    runner.RunFrames(1);  // destroyed at the end of this frame
    // Read only after the frame that destroys the owner, since the interval may still tick during
    // it.
    const int atDestroy = received;
    runner.RunFrames(3);
    source.OnNext(2);
    EXPECT_EQ(received, atDestroy);
    EXPECT_FALSE(source.HasObservers());
}

}  // namespace
}  // namespace Engine
