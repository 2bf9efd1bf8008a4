/*
 * Runs the animator as a component inside a world, stepped by a headless runner at 0.1 s a frame,
 * and checks that clip events reach methods bound by name on components of the same game object.
 * The fixture starts in RUN; tests advance whole frames and read the receiver's counters, the
 * animator's state or the captured log.
 */
#include "engine/anim/animator.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine
{
namespace
{

// Stands for a component whose method an animation event names.
class StepCounter : public Component, public AnimationEventReceiver
{
public:
    StepCounter()
    {
        // The two bindings cover both handler shapes: one takes the event's integer, the other
        // takes nothing.
        BindAnimationEvent("Step", [this](int leg) { legs.push_back(leg); });
        BindAnimationEvent("Swoosh", [this] { ++swooshes; });
    }

    std::vector<int> legs;
    int swooshes = 0;
};

// Both clips last one second, so event times read as seconds. No default state is set, and the
// tests rely on playback beginning in RUN, the first one listed. "Unheard" has no binding in the
// components here, which makes it the probe for undelivered events.
std::shared_ptr<const AnimatorController> Controller()
{
    auto run = std::make_shared<AnimationClip>(AnimationClip{"Run", 1.0f, true, {{0.5f, "Step", 1}}});
    auto swing = std::make_shared<AnimationClip>(
        AnimationClip{"Swing", 1.0f, false, {{0.2f, "Swoosh", std::nullopt}, {0.4f, "Unheard", 3}}});
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"IsMove", AnimatorControllerParameterType::Bool}};
    c->states = {{"RUN", run, 1.0f}, {"MELEE", swing, 1.0f}};
    return c;
}

class AnimatorWorld : public ::testing::Test
{
protected:
    // The scene reference and the runner are both made from world, so world has to stay declared
    // before them: members are initialised in declaration order and destroyed in reverse.
    AnimatorWorld() : scene(world.sceneManager().CreateScene("Arena")), runner(world, 0.1)
    {
        GameObject* model = scene.CreateGameObject("Model");
        animator = model->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(Controller());
        receiver = model->AddComponent<StepCounter>();
    }

    World world;
    Scene& scene;
    HeadlessRunner runner;
    Animator* animator = nullptr;
    StepCounter* receiver = nullptr;
};

TEST_F(AnimatorWorld, EventCallsTheNamedMethodWithItsArgumentOncePerPass)
{
    runner.RunFrames(4);
    EXPECT_TRUE(receiver->legs.empty());
    // Frames four and six lie either side of the event at 0.5 s, so rounding in the summed steps
    // cannot tip the result. Nine frames reach 0.9 s at most, short of the second pass at 1.5 s.
    runner.RunFrames(2);
    EXPECT_EQ(receiver->legs, (std::vector<int>{1}));
    runner.RunFrames(3);
    EXPECT_EQ(receiver->legs, (std::vector<int>{1}));
}

TEST_F(AnimatorWorld, DisabledAnimatorFreezesItsPose)
{
    runner.RunFrames(3);
    float frozenAt = animator->currentNormalizedTime();
    animator->SetEnabled(false);
    runner.RunFrames(10);
    EXPECT_EQ(animator->currentNormalizedTime(), frozenAt);
    EXPECT_TRUE(receiver->legs.empty());
    animator->SetEnabled(true);
    // 0.3 s before the pause and 0.3 s after it add up to 0.6 s, enough to pass 0.5 once. The ten
    // disabled frames must add nothing.
    runner.RunFrames(3);
    EXPECT_EQ(receiver->legs.size(), 1u);
}

TEST_F(AnimatorWorld, EventWithoutAReceiverIsLogged)
{
    ScopedLogCapture log;
    animator->CrossFade("MELEE", 0.05f);
    // Six frames take the swing to about 0.6 s, past both its events. "Swoosh" finds its method,
    // while "Unheard" finds none and accounts for the single error.
    runner.RunFrames(6);
    EXPECT_EQ(animator->currentStateName(), "MELEE");
    EXPECT_EQ(receiver->swooshes, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A hit reaction that swaps the model's controller from an animation event.
TEST_F(AnimatorWorld, EventThatSwapsTheControllerEndsTheOldPlaybackThere)
{
    class Swapper : public Component, public AnimationEventReceiver
    {
    public:
        Swapper()
        {
            BindAnimationEvent("Swoosh",
                               [this]
                               {
                                   ++swooshes;
                                   // The swap happens while the old playback is still handing out
                                   // this event, so the animator must cope with its playback being
                                   // replaced in the middle of an update.
                                   GetComponent<Animator>()->SetRuntimeAnimatorController(Controller());
                               });
        }
        int swooshes = 0;
    };
    auto* swapper = animator->gameObject().AddComponent<Swapper>();
    ScopedLogCapture log;
    // At speed 5 a 0.1 s frame moves the clip 0.5 s, beyond 0.2 and 0.4.
    animator->SetSpeed(5.0f);  // both swing events fall in the first frame
    animator->Play("MELEE");
    // The extra frames play RUN, whose "Step" has a receiver, so they cannot add an error of their
    // own.
    runner.RunFrames(3);
    EXPECT_EQ(swapper->swooshes, 1);
    EXPECT_EQ(animator->currentStateName(), "RUN");
    // The swing's "Unheard", due later that frame, died with its playback.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorWorld, ParametersWithoutAControllerDoNothing)
{
    // Setting the value with a controller present first shows that the later false comes from its
    // removal, not from a name that never worked.
    animator->SetBool("IsMove", true);
    EXPECT_TRUE(animator->GetBool("IsMove"));
    animator->SetRuntimeAnimatorController(nullptr);
    animator->SetBool("IsMove", true);
    EXPECT_FALSE(animator->GetBool("IsMove"));
    EXPECT_EQ(animator->currentStateName(), "");
}

}  // namespace
}  // namespace Engine
