/*
 * Checks how frame time becomes scaled time, real time and fixed steps, and in what order a frame
 * runs its callbacks, routines, systems and destroys. The runner advances a world by a chosen
 * frame time, so clocks and step counts come out the same on every run. Systems are callables
 * attached to a frame phase; their tests cover ordering, removal, including removal while the
 * phase is running, and the absence of per-frame copies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/routine_scheduler.h"
#include "tests/engine/core/world_fixture.h"

namespace EngineTest
{
namespace
{

using ::testing::ElementsAre;

struct StepCounter : Engine::Component
{
    int fixed = 0;
    float deltaInFixed = 0.0f;
    void FixedUpdate() override
    {
        ++fixed;
        // Inside a fixed step, deltaTime() reports the length of the fixed step and not that of
        // the frame.
        deltaInFixed = time().deltaTime();
    }
};

struct FixedCase
{
    const char* name;
    float timeScale;
    double frameSeconds;
    int frames;
    int expectedSteps;
    // Scaled seconds added by the measured frames, not the total since the world began.
    double expectedGameTime;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase>
{
};

TEST_P(FixedStepTest, StepsFollowScaledTimeWithBoundedCatchUp)
{
    const FixedCase& c = GetParam();
    Engine::World world;
    Engine::HeadlessRunner runner(world, c.frameSeconds);
    auto* counter = world.sceneManager().CreateScene("S").CreateGameObject("A")->AddComponent<StepCounter>();
    runner.RunFrame(0.02);  // let Start run, leaving nothing accumulated
    // Drops the step made by the warm-up frame, so that only the measured frames count.
    counter->fixed = 0;
    const double before = world.time().timeAsDouble();

    world.time().SetTimeScale(c.timeScale);
    runner.RunFrames(c.frames);
    EXPECT_EQ(counter->fixed, c.expectedSteps);
    EXPECT_NEAR(world.time().timeAsDouble() - before, c.expectedGameTime, 1e-6);
    if (c.expectedSteps > 0)
    {
        EXPECT_FLOAT_EQ(counter->deltaInFixed, 0.02f);
    }
}

// In scale2, 60 frames of 1/60 s at scale 2 make 2 s of game time, and 2 / 0.02 = 100 steps. In
// longFrameScale2 the frame is clamped to 1/3 s before scaling, which gives 2/3 s, or 33 whole
// steps with a part step left over.
INSTANTIATE_TEST_SUITE_P(
    Scales, FixedStepTest,
    ::testing::Values(FixedCase{"scale0", 0.0f, 1.0 / 60.0, 60, 0, 0.0},
                      FixedCase{"scale1", 1.0f, 1.0 / 60.0, 60, 50, 1.0},
                      FixedCase{"scale2", 2.0f, 1.0 / 60.0, 60, 100, 2.0},
                      FixedCase{"exact", 1.0f, 0.02, 10, 10, 0.2},
                      // A long frame is clamped to the maximum frame time (1/3 s): 16 steps, not 50.
                      FixedCase{"longFrame", 1.0f, 1.0, 1, 16, 1.0 / 3.0},
                      FixedCase{"longFrameScale2", 2.0f, 1.0, 1, 33, 2.0 / 3.0}),
    [](const ::testing::TestParamInfo<FixedCase>& param) { return std::string(param.param.name); });

TEST(TimeTest, ScaleZeroFreezesScaledTimeButNotRealTime)
{
    Engine::World world;
    Engine::HeadlessRunner runner(world, 0.25);
    world.time().SetTimeScale(0.0f);
    runner.RunFrames(4);
    const Engine::Time& time = world.time();
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_EQ(time.time(), 0.0f);
    // 0.25 has an exact binary form, so these sums carry no rounding error and can be compared for
    // equality.
    EXPECT_EQ(time.unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(time.unscaledTime(), 1.0f);
    EXPECT_EQ(time.realtimeSinceStartup(), 1.0f);
    EXPECT_EQ(time.frameCount(), 4);
    EXPECT_THROW(world.time().SetTimeScale(-1.0f), Engine::ArgumentOutOfRangeException);
}

TEST(TimeTest, TimeSinceLevelLoadRestartsOnSingleLoad)
{
    Engine::World world;
    Engine::HeadlessRunner runner(world, 0.25);
    world.sceneCatalog().Register("A", [](Engine::Scene&) {});
    world.sceneManager().LoadScene("A");
    runner.RunFrames(4);
    EXPECT_EQ(world.time().timeSinceLevelLoad(), 1.0f);
    world.sceneManager().LoadScene("A");  // outside a frame: at once
    EXPECT_EQ(world.time().timeSinceLevelLoad(), 0.0f);
    runner.RunFrames(1);
    EXPECT_EQ(world.time().timeSinceLevelLoad(), 0.25f);
}

// Records callbacks and hooks in one log to pin the frame order.
class FrameOrderTest : public WorldFixture
{
};

class OrderProbe : public Recorder
{
public:
    using Recorder::Recorder;
    void Start() override
    {
        // The base call keeps the Start entry in the log.
        Recorder::Start();
        StartRoutine(Loop());
    }
    Engine::Routine Loop()
    {
        for (;;)
        {
            // Waiting before the first note means that starting the routine adds no entry by
            // itself.
            co_await Engine::SkipFrame();
            Note("Routine");
        }
    }
};

TEST_F(FrameOrderTest, InputFixedUpdateRoutinesLateUpdateDestroysThenEndOfFrame)
{
    using Engine::FramePhase;
    const auto hook = [this](FramePhase phase, const char* name, int order = 0)
    {
        world.AddSystem(
            phase, [this, name] { log.push_back(name); }, order);
    };
    // Hooks are added mostly against the order in which they run, so the expected log comes from
    // the phases and not from the order of adding. Within Input, the lower order value runs first:
    // -1 before 1.
    hook(FramePhase::EndOfFrame, "EndOfFrame");
    hook(FramePhase::AfterLateUpdate, "AfterLateUpdate");
    hook(FramePhase::AfterUpdate, "AfterUpdate");
    hook(FramePhase::AfterFixedStep, "Physics");
    hook(FramePhase::BeforeFixedStep, "BeforeFixed");
    hook(FramePhase::Input, "Input2", 1);
    hook(FramePhase::Input, "Input1", -1);

    runner.SetFrameTime(0.02);
    Engine::GameObject* go = scene.CreateGameObject("A");
    go->AddComponent<OrderProbe>(log);
    runner.RunFrames(1);
    log.clear();

    Engine::Destroy(go);
    runner.RunFrames(1);
    // The object was marked for destruction before the frame, yet it gets all its callbacks and
    // its routine step. It goes after AfterLateUpdate and before EndOfFrame.
    EXPECT_THAT(log, ElementsAre("Input1", "Input2", "BeforeFixed", "R:FixedUpdate", "Physics", "R:Update",
                                 "AfterUpdate", "R:Routine", "R:LateUpdate", "AfterLateUpdate", "R:OnDisable",
                                 "R:OnDestroy", "EndOfFrame"));
}

TEST_F(FrameOrderTest, RemovedSystemStopsRunning)
{
    int calls = 0;
    const auto id = world.AddSystem(Engine::FramePhase::AfterUpdate, [&] { ++calls; });
    runner.RunFrames(2);
    EXPECT_TRUE(world.RemoveSystem(id));
    // A second removal of the same id finds nothing and returns false.
    EXPECT_FALSE(world.RemoveSystem(id));
    runner.RunFrames(2);
    EXPECT_EQ(calls, 2);
}

// Systems run every frame: the loop must call them where they are, not copy them.
TEST_F(FrameOrderTest, SystemsAreNotCopiedEachFrame)
{
    struct Counted
    {
        int* copies;
        int* calls;
        Counted(int* copies_, int* calls_) : copies(copies_), calls(calls_) {}
        Counted(const Counted& other) : copies(other.copies), calls(other.calls) { ++*copies; }
        // Declaring the copy constructor suppresses the implicit move constructor. Without this
        // line, moves would fall back to copies and be counted.
        Counted(Counted&&) = default;
        void operator()() const { ++*calls; }
    };
    int copies = 0;
    int calls = 0;
    world.AddSystem(Engine::FramePhase::AfterUpdate, Counted(&copies, &calls));
    // Adding the system may copy it. Copies made after this point come from running frames.
    const int atStart = copies;
    runner.RunFrames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(copies, atStart);
}

TEST_F(FrameOrderTest, SystemRemovedByAnEarlierOneDoesNotRunAndMayRemoveItself)
{
    std::vector<std::string> ran;
    // The ids are captured by reference, because each is known only after its AddSystem call
    // returns, which is still before the first frame.
    Engine::World::SystemId second = 0;
    Engine::World::SystemId self = 0;
    world.AddSystem(Engine::FramePhase::AfterUpdate,
                    [&]
                    {
                        ran.push_back("first");
                        world.RemoveSystem(second);
                    });
    second = world.AddSystem(Engine::FramePhase::AfterUpdate, [&] { ran.push_back("second"); });
    self = world.AddSystem(Engine::FramePhase::AfterUpdate,
                           [&, text = std::string("self")]
                           {
                               world.RemoveSystem(self);
                               ran.push_back(text);  // its own state lives until it returns
                           });
    runner.RunFrames(2);
    // In the first frame, first removes second before its turn, and self then runs and removes
    // itself. In the second frame first is the only one left.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "self", "first"}));
}

TEST(HeadlessRunnerTest, RunUntilStopsWhenThePredicateHoldsAndNeedsAVirtualClock)
{
    Engine::World world;
    Engine::HeadlessRunner runner(world, 0.25);
    EXPECT_TRUE(runner.RunUntil([&] { return world.time().time() >= 2.0f; }, 10));
    // Eight frames of 0.25 s reach the 2.0 s that the predicate asks for, within the limit of 10.
    EXPECT_EQ(world.time().frameCount(), 8);
    // A predicate that never holds uses up the whole limit and gives false: 8 + 3 = 11 frames.
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 3));
    EXPECT_EQ(world.time().frameCount(), 11);

    Engine::World real(Engine::WorldOptions{std::make_shared<Engine::SystemClock>()});
    // The runner's constructor refuses a world on the system clock. The braces matter: with
    // parentheses the statement would declare a new variable called real.
    EXPECT_THROW(Engine::HeadlessRunner{real}, Engine::InvalidOperationException);
}

}  // namespace
}  // namespace EngineTest
