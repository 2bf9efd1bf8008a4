/*
 * Covers how sequences place tweens, waits and callbacks on one timeline and play them back. Tests
 * build a sequence from linear tweens on the fixture's floats, advance it with Step, and compare
 * the floats and the log of timed marks. The steps are exact binary fractions, so positions can be
 * compared closely. A tween or sequence appended to another is driven by its parent from then on.
 */
#include "engine/tween/tweens.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::Tweens;

class SequenceTest : public ::testing::Test
{
protected:
    Engine::World world;
    // Initialised from world, so world has to be declared first.
    Tweens& tweens = Tweens::Of(world);

    // The tween keeps a reference to target, which must therefore outlive it. Linear easing keeps
    // the expected values simple fractions.
    Engine::Tweener<float> Linear(float& target, float end, float duration)
    {
        return tweens
            .To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(float seconds)
    {
        // The clock moves before the update, so a mark carries the time at the end of the frame in
        // which it fired.
        now += seconds;
        tweens.Update(seconds, seconds);
    }
    // Marks read as name@hundredths of a second; the 0.5 rounds, so a mark at 1.5 s gives
    // "append@150".
    std::function<void()> Mark(const std::string& name)
    {
        return [this, name]
        { events.push_back(name + "@" + std::to_string(static_cast<int>(now * 100 + 0.5f))); };
    }

    float now = 0.0f;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes)
{
    auto seq = tweens.CreateSequence();
    seq.Append(Linear(a, 1.0f, 1.0f))                 // 0 .. 1
        .AppendInterval(0.5f)                         // 1 .. 1.5
        .AppendCallback(Mark("append"))               // 1.5
        .Append(Linear(b, 1.0f, 1.0f))                // 1.5 .. 2.5
        .Join(Linear(c, 1.0f, 0.5f).SetDelay(0.25f))  // 1.75 .. 2.25
        .Insert(0.5f, Linear(d, 1.0f, 0.25f))         // 0.5 .. 0.75
        .InsertCallback(2.0f, Mark("insert"))
        .OnComplete(Mark("complete"));
    // The end of b decides the length; the joined and inserted tweens finish earlier and do not
    // extend it.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    struct Expect
    {
        float a, b, c, d;
    };
    // One row for each quarter second, starting at 0.25. At 2.0, b is halfway through 1.5 to 2.5,
    // and c is halfway through 1.75 to 2.25.
    const std::vector<Expect> frames = {
        {0.25f, 0, 0, 0}, {0.5f, 0, 0, 0},  {0.75f, 0, 0, 1},   {1, 0, 0, 1},     {1, 0, 0, 1},
        {1, 0, 0, 1},     {1, 0.25f, 0, 1}, {1, 0.5f, 0.5f, 1}, {1, 0.75f, 1, 1}, {1, 1, 1, 1},
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        Step(0.25f);
        SCOPED_TRACE("t=" + std::to_string(now));
        EXPECT_FLOAT_EQ(a, frames[i].a);
        EXPECT_FLOAT_EQ(b, frames[i].b);
        EXPECT_FLOAT_EQ(c, frames[i].c);
        EXPECT_FLOAT_EQ(d, frames[i].d);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"append@150", "insert@200", "complete@250"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, EndlessLoopRestartsFromTheLeftWithItsWaitAndCallbacks)
{
    a = 1.0f;
    auto seq = tweens.CreateSequence();
    seq.AppendCallback(Mark("loop"))
        .AppendInterval(0.5f)
        .Append(Linear(a, 1.0f, 1.0f).From(-1.0f))
        .SetLoops(-1);
    // From takes effect while the sequence is being built, before any step.
    EXPECT_FLOAT_EQ(a, -1.0f);
    // A round lasts 1.5 s: half a second of waiting at -1, then a rise of 0.5 per step. The sixth
    // step lands exactly on the end of the round and already shows -1, the start of the next, so
    // the end value 1 is not seen.
    const std::vector<float> expected = {-1, -1, -0.5f, 0, 0.5f, -1, -1, -1, -0.5f};
    for (float e : expected)
    {
        Step(0.25f);
        EXPECT_FLOAT_EQ(a, e) << "t=" << now;
    }
    // The callback sits at position 0, so it fires in the first step and again in the step that
    // wraps round.
    EXPECT_EQ(events, (std::vector<std::string>{"loop@25", "loop@150"}));
    seq.Kill();
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, -0.5f);
}

TEST_F(SequenceTest, EaseAppliesToTheWholeTimeline)
{
    auto seq = tweens.CreateSequence();
    seq.Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f)).SetEase(Ease::OutQuad);
    Step(0.5f);  // eased position 0.75
    EXPECT_FLOAT_EQ(a, 1.0f);
    // Position 0.75 lies halfway through the second tween, which spans 0.5 to 1.0.
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent)
{
    auto inner = tweens.CreateSequence();
    inner.Append(Linear(a, 1.0f, 1.0f)).AppendCallback(Mark("inner")).OnComplete(Mark("innerDone"));
    auto outer = tweens.CreateSequence();
    // The inner sequence now spans 1 to 2 on the outer timeline, so at 1.5 s its tween is half
    // done.
    outer.AppendInterval(1.0f).Append(inner).OnComplete(Mark("outer"));
    EXPECT_FALSE(inner.IsActive() && tweens.ActiveCount() == 2);  // only the outer plays on its own
    Step(1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // All three fall in the same step, and their order counts: the callback, then the inner
    // completion, then the outer one.
    EXPECT_EQ(events, (std::vector<std::string>{"inner@200", "innerDone@200", "outer@200"}));
}

TEST_F(SequenceTest, CompletingJumpsToTheEndWithoutInnerCallbacks)
{
    auto seq = tweens.CreateSequence();
    seq.Append(Linear(a, 1.0f, 1.0f))
        .AppendCallback(Mark("inner"))
        .Append(Linear(b, 2.0f, 1.0f))
        .OnComplete(Mark("done"));
    Step(0.5f);
    // Both tweens jump to their end values and OnComplete runs, but the callback placed between
    // them is skipped. The mark says 50 because the clock still stands at 0.5 s.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@50"}));
}

TEST_F(SequenceTest, KillFromItsOwnCallbackStopsTheRest)
{
    auto seq = tweens.CreateSequence();
    // The callback captures seq by reference and fires at position 0, ahead of the tween joined
    // there, so the kill comes before a has moved.
    seq.AppendCallback([&] { seq.Kill(); }).Join(Linear(a, 1.0f, 1.0f)).OnComplete(Mark("done"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, NestedTweenIsControlledOnlyThroughItsSequence)
{
    auto tween = Linear(a, 1.0f, 1.0f);
    auto seq = tweens.CreateSequence();
    seq.Append(tween);
    // Has no effect, because the tween belongs to the sequence by now; a still reaches 0.5.
    tween.Kill();
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

}  // namespace
