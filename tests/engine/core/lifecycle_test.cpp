/*
 * Pins down the order in which component callbacks run as objects are created, deactivated,
 * instantiated from a template and destroyed. Recorder components write their callbacks to a log
 * shared through the fixture; a test advances frames with the runner and compares the log with the
 * expected sequence. Clearing the log between steps limits a comparison to the frames run since
 * then. Further tests cover hierarchy queries, pause and quit calls, and exceptions thrown from a
 * callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "tests/engine/core/world_fixture.h"

namespace EngineTest
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One fixed step per frame keeps the logs short.
class LifecycleTest : public WorldFixture
{
protected:
    LifecycleTest() { runner.SetFrameTime(0.02); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtAddStartBeforeFirstUpdate)
{
    scene.CreateGameObject("A")->AddComponent<Recorder>(log);
    EXPECT_THAT(log, ElementsAre("R:Awake", "R:OnEnable"));
    log.clear();

    runner.SetFrameTime(0.01);  // shorter than a fixed step: no FixedUpdate in the first frame
    runner.RunFrames(1);
    EXPECT_THAT(log, ElementsAre("R:Start", "R:Update", "R:LateUpdate"));
    log.clear();
    // Two frames of 0.01 s add up to one fixed step of 0.02 s, so FixedUpdate first appears here.
    runner.RunFrames(1);
    EXPECT_THAT(log, ElementsAre("R:FixedUpdate", "R:Update", "R:LateUpdate"));
}

// Adds a recorder to its own object from inside Update, once.
class Spawner : public Engine::Component
{
public:
    explicit Spawner(std::vector<std::string>& log) : _log(log) {}
    void Update() override
    {
        // Without the flag, every frame would add another recorder to the object.
        if (!_done)
            gameObject().AddComponent<Recorder>(_log, "Late");
        _done = true;
    }

private:
    // Refers to the fixture's log, which must outlive this component.
    std::vector<std::string>& _log;
    bool _done = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    // Half a fixed step per frame: the first frame has no FixedUpdate, the second has one.
    runner.SetFrameTime(0.01);
    scene.CreateGameObject("A")->AddComponent<Spawner>(log);
    runner.RunFrames(1);
    // Awake and OnEnable run inside the AddComponent call, but the new component gets no Start,
    // Update or LateUpdate in the frame that added it.
    EXPECT_THAT(log, ElementsAre("Late:Awake", "Late:OnEnable"));
    log.clear();
    runner.RunFrames(1);
    EXPECT_THAT(log, ElementsAre("Late:Start", "Late:FixedUpdate", "Late:Update", "Late:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsGoNull)
{
    Engine::GameObject* parent = scene.CreateGameObject("Parent");
    Engine::GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    // Held as Refs because they are tested after the objects are gone, when the raw parent and
    // child pointers can no longer be used.
    Engine::Ref<Recorder> childRecorder = child->AddComponent<Recorder>(log, "Child");
    Engine::Ref<Engine::GameObject> parentRef = parent;
    runner.RunFrames(1);
    log.clear();

    Engine::Destroy(parent);
    // Still there for the rest of the frame.
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(child->GetComponent<Recorder>(), childRecorder.Get());
    EXPECT_THAT(log, IsEmpty());

    // The pending destroy lets the whole frame run first. The child then goes with its parent,
    // with OnDisable before OnDestroy.
    runner.RunFrames(1);
    EXPECT_THAT(log, ElementsAre("Child:FixedUpdate", "Child:Update", "Child:LateUpdate", "Child:OnDisable",
                                 "Child:OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(childRecorder == nullptr);
    // Going through a Ref to a destroyed component throws instead of reaching the dead object. The
    // cast discards the unused result.
    EXPECT_THROW((void)childRecorder->enabled(), Engine::InvalidOperationException);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject)
{
    Engine::GameObject* go = scene.CreateGameObject("A");
    Engine::Ref<Recorder> recorder = go->AddComponent<Recorder>(log);
    // Has to exist before the refused destroy below, so that the error is counted.
    Engine::ScopedLogCapture capture;
    Engine::Destroy(recorder.Get());
    Engine::Destroy(&go->transform());  // refused, logged
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
    runner.RunFrames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetComponent<Engine::Transform>(), nullptr);
    // Alive for the rest of the frame it was destroyed in.
    EXPECT_THAT(log, ElementsAre("R:Awake", "R:OnEnable", "R:Start", "R:FixedUpdate", "R:Update",
                                 "R:LateUpdate", "R:OnDisable", "R:OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime)
{
    runner.SetFrameTime(0.25);
    Engine::Ref<Engine::GameObject> go = scene.CreateGameObject("A");
    // At 0.25 s a frame, the first frame brings the delay to 0.25 s, the four frames at scale 0
    // add nothing, and the last one reaches 0.5 s, so the object is gone when that frame ends.
    Engine::Destroy(go.Get(), 0.5f);
    runner.RunFrames(1);
    EXPECT_TRUE(go);
    world.time().SetTimeScale(0.0f);
    runner.RunFrames(4);
    EXPECT_TRUE(go);
    world.time().SetTimeScale(1.0f);
    runner.RunFrames(1);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotRepeatAwakeOrStart)
{
    Engine::GameObject* parent = scene.CreateGameObject("Parent");
    Engine::GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    child->AddComponent<Recorder>(log);
    runner.RunFrames(1);
    log.clear();

    parent->SetActive(false);
    // activeSelf is the object's own flag, while activeInHierarchy also depends on its ancestors.
    // Only the parent's flag was changed here.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // This frame adds nothing to the log: a component under an inactive parent gets no update
    // callbacks.
    runner.RunFrames(1);
    parent->SetActive(true);
    EXPECT_THAT(log, ElementsAre("R:OnDisable", "R:OnEnable"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesWhenActivated)
{
    Engine::GameObject* go = scene.CreateGameObject("A");
    go->SetActive(false);
    auto* recorder = go->AddComponent<Recorder>(log);
    // Awake depends on the object being active, OnEnable also on the component being enabled.
    // Turning both off lets the test see them apart: activation gives Awake alone, and enabling
    // later brings OnEnable and then Start.
    recorder->SetEnabled(false);
    runner.RunFrames(1);
    EXPECT_THAT(log, IsEmpty());

    go->SetActive(true);
    EXPECT_THAT(log, ElementsAre("R:Awake"));
    recorder->SetEnabled(true);
    runner.RunFrames(1);
    EXPECT_THAT(log,
                ElementsAre("R:Awake", "R:OnEnable", "R:Start", "R:FixedUpdate", "R:Update", "R:LateUpdate"));
}

// Looks up a sibling and a child in Awake: the template must be complete by then.
class NeedsParts : public Engine::Component
{
public:
    Recorder* sibling = nullptr;
    Recorder* inChild = nullptr;
    void Awake() override
    {
        sibling = GetComponent<Recorder>();
        // The name has to match the child that the template's build function creates.
        inChild = transform().Find("Part")->gameObject().GetComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, TemplateAwakesOnlyOnceTheWholeTreeIsBuiltAndPlacesTheRoot)
{
    const Engine::Template unit(
        "Unit",
        [this](Engine::GameObject& root)
        {
            // Added before the recorder and the child it looks for, so its lookups would fail if
            // Awake ran at the moment of adding.
            root.AddComponent<NeedsParts>();
            root.AddComponent<Recorder>(log, "Root");
            root.scene().CreateGameObject("Part", &root.transform())->AddComponent<Recorder>(log, "Part");
            // On an active object in the scene, AddComponent would already have logged Root:Awake
            // here. During a template build the callbacks are held back until the function
            // returns.
            EXPECT_THAT(log, IsEmpty());
        });
    Engine::GameObject* holder = scene.CreateGameObject("Holder");
    holder->transform().SetPosition({10, 0, 0});

    Engine::GameObject* made =
        scene.Instantiate(unit, {1, 2, 3}, Engine::Quaternion::Euler(0, 90, 0), &holder->transform());
    EXPECT_EQ(made->name(), "Unit");
    EXPECT_EQ(made->transform().parent(), &holder->transform());
    // The position given to Instantiate is in world space. Read as local to the holder at x = 10,
    // it would come out as (11, 2, 3).
    EXPECT_EQ(made->transform().position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(made->transform().forward(), Engine::Vector3::right());
    auto* parts = made->GetComponent<NeedsParts>();
    EXPECT_NE(parts->sibling, nullptr);
    EXPECT_NE(parts->inChild, nullptr);
    // Once the tree is complete, the root gets both of its callbacks before the child gets its
    // first.
    EXPECT_THAT(log, ElementsAre("Root:Awake", "Root:OnEnable", "Part:Awake", "Part:OnEnable"));

    EXPECT_THROW(scene.Instantiate(Engine::Template{}), Engine::ArgumentException);
}

class Thrower : public Engine::Component
{
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowInCallbackIsLoggedAndTheFrameGoesOn)
{
    Engine::ScopedLogCapture capture;
    Engine::GameObject* go = scene.CreateGameObject("A");
    go->AddComponent<Thrower>();
    // Added after the thrower on the same object, so its Update entry shows that the loop went on
    // past the exception.
    go->AddComponent<Recorder>(log);
    runner.RunFrames(1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1);
    EXPECT_THAT(capture.entries().at(0).message, ::testing::HasSubstr("boom"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "R:Update"), 1);
}

struct Marker : Engine::Component
{
};

TEST_F(LifecycleTest, QueriesOverChildrenAndParentsHonourInactive)
{
    Engine::GameObject* root = scene.CreateGameObject("Root");
    Engine::GameObject* mid = scene.CreateGameObject("Mid", &root->transform());
    Engine::GameObject* leaf = scene.CreateGameObject("Leaf", &mid->transform());
    // The leaf's marker is added before the root's, so the root coming first below is due to its
    // place in the hierarchy and not to the order of adding.
    auto* leafMarker = leaf->AddComponent<Marker>();
    auto* rootMarker = root->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), rootMarker);  // self first
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), leafMarker);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);

    // This makes the leaf inactive as well, since its parent is. Passing true to a query includes
    // inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), leafMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);  // skips the inactive leaf
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(true), leafMarker);
    EXPECT_EQ(leafMarker->GetComponent<Engine::Transform>(), &leaf->transform());
}

TEST_F(LifecycleTest, PauseAndQuitReachAwakeComponents)
{
    struct AppHooks : Engine::Component
    {
        std::vector<std::string> calls;
        void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { calls.push_back("quit"); }
    };
    auto* hooks = scene.CreateGameObject("A")->AddComponent<AppHooks>();
    // No frame is run in this test: the pause, resume and quit callbacks arrive during the calls
    // on the world.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Quit();
    EXPECT_THAT(hooks->calls, ElementsAre("pause", "resume", "quit"));
}

// Each kind of override reaches the frame loop: public, hidden from outside, and inherited from a
// base in between; a component without one is never called and costs the loop nothing.
class Hidden : public Engine::Component
{
public:
    explicit Hidden(std::vector<std::string>& log) : _log(log) {}

private:
    // Access is checked against the type used for the call, so a private override can still be
    // reached through the base class.
    void Update() override { _log.push_back("hidden:Update"); }
    void FixedUpdate() override { _log.push_back("hidden:FixedUpdate"); }
    std::vector<std::string>& _log;
};

class Inherits : public Recorder
{
public:
    using Recorder::Recorder;
};

class Quiet : public Engine::Component
{
};

TEST_F(LifecycleTest, EveryKindOfOverrideRunsInObjectOrder)
{
    // PhasesOf works out from the type, at compile time, which frame callbacks it overrides: none
    // for Quiet, all of them for Inherits through Recorder, and two for Hidden.
    static_assert(Engine::Component::PhasesOf<Quiet>() == 0);
    static_assert(Engine::Component::PhasesOf<Inherits>() == Engine::Component::AllPhases);
    static_assert(Engine::Component::PhasesOf<Hidden>() ==
                  (Engine::Component::FixedPhase | Engine::Component::UpdatePhase));
    scene.CreateGameObject("a")->AddComponent<Hidden>(log);
    scene.CreateGameObject("quiet")->AddComponent<Quiet>();
    scene.CreateGameObject("b")->AddComponent<Inherits>(log, "inherits");
    // Gets the first Awake and Start calls out of the way, so the log below holds one later frame.
    runner.RunFrames(1);
    log.clear();
    // A component added to an earlier object later still runs in object order.
    scene.GetRootGameObjects()[0]->AddComponent<Recorder>(log, "late");
    runner.RunFrame(0.02);
    // A phase runs across all objects before the next phase begins. Within a phase, object a comes
    // first with Hidden and then the late recorder, in the order they were added, followed by
    // object b, although b's recorder was added earlier than the late one.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start",
                                             "hidden:FixedUpdate", "late:FixedUpdate", "inherits:FixedUpdate",
                                             "hidden:Update", "late:Update", "inherits:Update",
                                             "late:LateUpdate", "inherits:LateUpdate"}));
}

}  // namespace
}  // namespace EngineTest
