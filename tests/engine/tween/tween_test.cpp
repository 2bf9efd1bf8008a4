/*
 * Covers single tweens driven by hand: start values, delays, loops, killing, and callbacks that
 * interfere with the update in progress. Tests create tweens through the world's Tweens object and
 * call Update with two durations, scaled time first and real time second. The returned handles
 * observe and control a tween but are not needed to keep it running. Several tests change the set
 * of tweens from inside a callback, so they depend on the order in which tweens were created.
 */
#include "engine/tween/tweens.h"

#include "engine/core/world.h"

#include "engine/core/debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::Tweens;

class TweenTest : public ::testing::Test
{
protected:
    Engine::World world;
    // Declared after world because it is initialised from it.
    Tweens& tweens = Tweens::Of(world);

    // Tweens the fixture's own value and leaves the ease at its default, so tests that want
    // straight lines set Linear themselves.
    Engine::Tweener<float> Value(float end, float duration)
    {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Frames of `step` seconds of scaled and real time.
    void Run(float seconds, float step = 0.05f)
    {
        // The small margin keeps rounding in the summed steps from adding an extra frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
        {
            tweens.Update(step, step);
        }
    }

    float value = 0.0f;
    std::vector<std::string> events;
};

TEST_F(TweenTest, RunsFromTheValueAtItsStartToTheEndAndCompletesOnce)
{
    int completions = 0;
    int updates = 0;
    auto tween = Value(10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completions; })
                     .OnUpdate([&] { ++updates; });
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Run(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(tween.IsActive());
    // Overshoots the end by a quarter second; the value stops at 10 and does not run past it.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    // One update, two from Run and the final one make 4, so the completing frame also reports an
    // update.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(tween.IsActive());
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    // The handle is discarded at once and the tween still plays.
    Value(1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds)
{
    Value(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Update(0.25f, 0.25f);
    value = 4.0f;  // changed during the delay
    tweens.Update(0.25f, 0.25f);
    // The delay ends exactly here, and the start value is read now: 4, not the 0 from creation
    // time.
    EXPECT_FLOAT_EQ(value, 4.0f);
    tweens.Update(0.5f, 0.5f);
    // Halfway from 4 to 10.
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, FromAndRelativeStarts)
{
    struct Case
    {
        const char* name;
        std::function<void(Engine::Tweener<float>&)> setUp;
        float atOnce;
        float half;
        float end;
    };
    // The value stands at 10 and the tween is made with 2. From() swaps the two, so it runs from 2
    // to 10. From with an argument starts there and ends at the current value, not at 2; the
    // relative form starts at 10 - 4 = 6. SetRelative adds the 2 to the start, which gives 12.
    const std::vector<Case> cases = {
        {"from the end value", [](auto& t) { t.From(); }, 2.0f, 6.0f, 10.0f},
        {"from a value", [](auto& t) { t.From(0.0f); }, 0.0f, 5.0f, 10.0f},
        {"from a relative value", [](auto& t) { t.From(-4.0f, true); }, 6.0f, 8.0f, 10.0f},
        {"relative end", [](auto& t) { t.SetRelative(); }, 10.0f, 11.0f, 12.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        value = 10.0f;
        auto tween = Value(2.0f, 1.0f).SetEase(Ease::Linear);
        c.setUp(tween);
        // The From variants write the start value immediately, before any update.
        EXPECT_FLOAT_EQ(value, c.atOnce);
        tweens.Update(0.5f, 0.5f);
        EXPECT_FLOAT_EQ(value, c.half);
        tweens.Update(0.5f, 0.5f);
        EXPECT_FLOAT_EQ(value, c.end);
    }
}

TEST_F(TweenTest, LoopsRestartFromTheStart)
{
    int completions = 0;
    Value(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    // One whole loop and a quarter of the next, so the surplus time is carried over and not lost.
    tweens.Update(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completions, 0);
    // Brings the total to 3.25 s, beyond the three loops, so the value rests at the end and
    // OnComplete runs for the first time.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled)
{
    int completions = 0;
    auto tween = Value(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
    for (int i = 0; i < 1000; ++i)
    {
        tweens.Update(0.75f, 0.75f);
    }
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 0.0f, 1e-3f);  // 750 whole loops
    // An endless tween has no natural end, yet completing it puts the value at the end of a loop
    // and runs OnComplete.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItStands)
{
    int completions = 0;
    auto tween = Value(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tweens.Update(0.5f, 0.5f);
    // Copying a handle does not copy the tween: killing through kept also makes tween inactive.
    Engine::Tween kept = tween;
    kept.Kill();
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    kept.Kill(true);  // inert now
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroRealTimeOnesDoNot)
{
    float real = 0.0f;
    Value(1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetRealTime();
    // A frame with no scaled time but half a second of real time, as when the game is paused.
    tweens.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, LinkedTweenDiesWithoutCompletingWhenItsOwnerGoes)
{
    bool ownerAlive = true;
    int completions = 0;
    auto tween = Value(1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLink([&] { return ownerAlive; })
                     .OnComplete([&] { ++completions; });
    tweens.Update(0.5f, 0.5f);
    ownerAlive = false;
    // The link is asked before the value is written, so the tween dies at 0.5 although this step
    // would have finished it.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweenMadeDuringTheUpdateStartsNextFrame)
{
    float second = 0.0f;
    Value(1.0f, 0.5f)
        .OnComplete(
            [&]
            {
                tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear);
            });
    // The first tween completes here and creates the second, which gets no share of this frame's
    // time.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.0f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

// A scene change from a tween's callback kills every tween while the runner walks them.
TEST_F(TweenTest, KillAllFromACallbackStopsTheRestOfTheFrame)
{
    float other = 0.0f;
    Value(1.0f, 0.5f).OnComplete([this] { tweens.KillAll(); });
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // The other tween was created later and has not had its turn, so it must still be at 0 when
    // the first one kills everything.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingItselfFromOnCompleteCompletesOnce)
{
    int completions = 0;
    // Declared ahead of the tween so that the callback can capture it by reference; it is assigned
    // before the first update runs.
    Engine::TweenHandle self;
    self = Value(1.0f, 0.5f)
               .OnComplete(
                   [&]
                   {
                       ++completions;
                       // Asks for completion while completion is already under way. The tween must
                       // count as finished by then, or OnComplete would be entered again.
                       self.Kill(true);
                   });
    tweens.Update(0.5f, 0.5f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(self.IsActive());
}

// A callback that drives the tweens itself (a skip button) must not let the outer pass purge early.
TEST_F(TweenTest, NestedUpdateFromACallbackKeepsTheOuterPassSafe)
{
    float second = 0.0f;
    float third = 0.0f;
    bool nested = false;
    Engine::TweenHandle victim;
    Value(1.0f, 1.0f)
        .OnUpdate(
            [&]
            {
                // Stops the recursion in case the inner Update calls this same callback again.
                if (nested)
                {
                    return;
                }
                nested = true;
                tweens.Update(0.0f, 0.0f);
                // The victim comes later in the outer pass, which has not reached it yet; it must
                // be skipped, and the tween after it must still be stepped.
                victim.Kill();
            });
    victim = tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f);
    tweens.To<float>([&] { return third; }, [&](float v) { third = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.0f);
    EXPECT_FLOAT_EQ(third, 0.5f);
    // Three tweens were made and one was killed.
    EXPECT_EQ(tweens.ActiveCount(), 2);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndKillsOnlyItsTween)
{
    // Has to exist before the update, since the error is logged while the update runs.
    Engine::ScopedLogCapture log;
    float other = 0.0f;
    auto bad = Value(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("broken view"); });
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(bad.IsActive());
    // The exception does not leave Update, and the tween created after the throwing one still gets
    // its step.
    EXPECT_FLOAT_EQ(other, 0.5f);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.entries()[0].message.find("broken view"), std::string::npos);
}

TEST_F(TweenTest, CountingTweenHandsOutEachStep)
{
    std::vector<int> shown;
    // This form takes a start value and a setter but no getter. Adding 0.5 before the cast rounds
    // to the nearest whole number.
    tweens.To<float>(3.0f, 7.0f, 1.0f, [&](float v) { shown.push_back(static_cast<int>(v + 0.5f)); })
        .SetEase(Ease::Linear);
    Run(1.0f, 0.25f);
    // From 3 to 7 in four steps is 1 for each step. The start value 3 is not handed out, as the
    // first call comes after the first step.
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6, 7}));
}

}  // namespace
