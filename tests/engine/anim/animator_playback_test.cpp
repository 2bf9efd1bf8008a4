/*
 * Drives one playback object by hand with fixed time steps and checks the state, normalised time
 * and events it reports. The fixture feeds it a small controller and copies what reaches its event
 * sink into a list, so a test sets parameters or starts a state, calls Update, then reads both.
 * Transitions and events are looked at after an Update, so a test that skips that call sees the
 * old state.
 */
#include "engine/anim/animator_playback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using Type = AnimatorControllerParameterType;

// Builds the controller the fixture's tests share. Idle and Dead have no clip, Walk loops and AR
// plays once, which covers the cases that time and events must handle. The transition to Dead has
// an empty source name and is still taken from Idle.
std::shared_ptr<const AnimatorController> UnitController()
{
    auto walk = std::make_shared<AnimationClip>();
    walk->name = "Walk";
    walk->length = 0.5f;
    walk->loop = true;
    // Event times are fractions of the clip, not seconds: in this 0.5 s clip, 0.25 falls at 0.125
    // s and 0.75 at 0.375 s.
    walk->events = {{0.25f, "Step", 1}, {0.75f, "Step", 2}};
    auto shoot = std::make_shared<AnimationClip>();
    shoot->name = "Shoot";
    shoot->length = 2.0f;
    shoot->events = {{0.5f, "Fire", std::nullopt}};

    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"IsMove", Type::Bool},
                     {"Forward", Type::Float, 0.5f},
                     {"Ammo", Type::Int, 0.0f, 30},
                     {"Die", Type::Trigger}};
    c->states = {{"Idle", nullptr, 1.0f}, {"Walk", walk, 1.0f}, {"AR", shoot, 1.0f}, {"Dead", nullptr, 1.0f}};
    c->transitions = {
        {"", "Dead", {{AnimatorConditionMode::If, "Die"}}, 0.0f, std::nullopt, false},
        {"Idle", "Walk", {{AnimatorConditionMode::If, "IsMove"}}, 0.0f, std::nullopt, false},
    };
    c->defaultState = "Idle";
    return c;
}

struct Fired
{
    std::string name;
    std::optional<int> arg;
};

class AnimatorPlaybackTest : public ::testing::Test
{
protected:
    AnimatorPlaybackTest() : animator(UnitController())
    {
        animator.SetEventSink(
            [this](const AnimationEvent& e) {
                // Name and argument are copied out, so the record does not depend on the event
                // reference after the sink returns.
                fired.push_back({e.functionName, e.intParameter});
            });
    }

    AnimatorPlayback animator;
    std::vector<Fired> fired;
};

TEST_F(AnimatorPlaybackTest, ParametersStartAtDefaultsAndIgnoreUnknownNamesAndTypes)
{
    EXPECT_FALSE(animator.GetBool("IsMove"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Ammo"), 30);

    animator.SetBool("IsMove", true);
    animator.SetFloat("Forward", -1.0f);
    animator.SetInteger("Ammo", 7);
    animator.SetFloat("IsMove", 3.0f);  // wrong type
    animator.SetBool("NoSuch", true);

    EXPECT_TRUE(animator.GetBool("IsMove"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), -1.0f);
    EXPECT_EQ(animator.GetInteger("Ammo"), 7);
    EXPECT_FALSE(animator.HasParameter("NoSuch"));
}

TEST_F(AnimatorPlaybackTest, TriggerFiresItsTransitionOnceAndIsConsumed)
{
    animator.SetTrigger("Die");
    EXPECT_TRUE(animator.GetBool("Die"));
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Dead");
    EXPECT_FALSE(animator.GetBool("Die"));

    // Setting and then resetting must leave nothing for the next Update. Play("Idle") comes first
    // because the unit is still in Dead, where a trigger left set could not be told from one that
    // was cleared.
    animator.SetTrigger("Die");
    animator.ResetTrigger("Die");
    animator.Play("Idle");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorPlaybackTest, BoolConditionMovesToItsState)
{
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetBool("IsMove", true);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

TEST_F(AnimatorPlaybackTest, CrossFadeLastsItsShareOfTheStateLeft)
{
    animator.Play("AR");  // 2 s long: a 0.05 fade lasts 0.1 s
    animator.CrossFade("Idle", 0.05f);

    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.NextStateName(), "Idle");
    animator.Update(0.06f);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "AR");
    // Idle has no clip, so its normalised time runs as if it were one second long: 0.06 s gives
    // 0.06.
    EXPECT_NEAR(animator.NextNormalizedTime(), 0.06f, 1e-6f);

    // 0.06 + 0.05 = 0.11 s passes the 0.1 s fade. Idle becomes current and keeps the time it
    // gathered while fading in, rather than starting again from zero.
    animator.Update(0.05f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_NEAR(animator.CurrentNormalizedTime(), 0.11f, 1e-6f);

    // A state name the controller lacks leaves playback as it was.
    animator.CrossFade("NoSuchState", 0.1f);
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorPlaybackTest, EventFiresOnceAtItsNormalisedTime)
{
    animator.Play("AR");
    animator.Update(0.9f);  // 0.45
    EXPECT_TRUE(fired.empty());
    animator.Update(0.1f);  // exactly 0.5
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, "Fire");
    EXPECT_FALSE(fired[0].arg.has_value());

    // The time now stands at 0.5 + 5.0 / 2 = 3.0 lengths. A looping clip would have passed 0.5
    // twice more.
    animator.Update(5.0f);  // far past the end of a clip that does not loop
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(AnimatorPlaybackTest, LoopingClipCallsItsEventsEachLoopInOrder)
{
    animator.Play("Walk");
    // 0.5 s covers the whole clip and fires 1 then 2. The next 0.25 s reaches 1.5 loops, passing
    // 1.25 but not 1.75, so only 1 fires again.
    animator.Update(0.5f);   // one loop
    animator.Update(0.25f);  // half of the next
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].arg, 1);
    EXPECT_EQ(fired[1].arg, 2);
    EXPECT_EQ(fired[2].arg, 1);
}

// Time zero is the edge case: an event there must count as passed by the first Update, yet not
// again by the second, which would make the sum 10.
TEST_F(AnimatorPlaybackTest, AnEventAtTheStartOfAStateFiresWhenItIsEntered)
{
    auto clip = std::make_shared<AnimationClip>(AnimationClip{"Hit", 1.0f, false, {{0.0f, "Begin", 5}}});
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Hit", clip, 1.0f}};
    AnimatorPlayback playback(c);
    int calls = 0;
    playback.SetEventSink([&](const AnimationEvent& e) { calls += *e.intParameter; });
    playback.Update(0.1f);
    playback.Update(0.1f);
    EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace Engine
