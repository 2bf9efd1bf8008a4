#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/core/scene_catalog.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace Engine
{

class RoutineScheduler;
namespace detail
{
struct Lifecycle;
}

// Points in the frame where engine facilities (input, physics, tweens, timers, HTTP polling,
// UI) plug in without touching the loop. Per phase, systems run by `order`, then by addition.
enum class FramePhase : int
{
    Input = 0,            // first thing in a frame
    BeforeFixedStep = 1,  // each fixed step, before FixedUpdate
    AfterFixedStep = 2,   // each fixed step, after FixedUpdate (physics simulation, triggers)
    AfterUpdate = 3,      // after Update, before routines
    AfterLateUpdate = 4,  // after LateUpdate
    EndOfFrame = 5,       // after destroys and scene loads
    // Outside the frame: when the application is paused, and when it quits (after the components
    // heard of it).
    ApplicationPause = 6,
    ApplicationQuit = 7,
};

struct WorldOptions
{
    // Null: a VirtualClock the World owns (see World::virtualClock).
    std::shared_ptr<Clock> clock;
    std::uint32_t seed = 0;
    float fixedDeltaTime = Time::DefaultFixedDeltaTime;
    float maximumDeltaTime = Time::DefaultMaximumDeltaTime;
    // Hard cap on fixed steps in one frame; leftover accumulated time is dropped.
    int maxFixedStepsPerFrame = 64;
};

// One running engine instance: the scene manager with its scenes, the time, the random source,
// routines and the frame loop. Components reach it through `world()`. No global state.
//
// A frame: input -> fixed steps (accumulated scaled time, bounded catch-up) -> Update ->
// routines -> LateUpdate -> end-of-frame destroys -> scene loads.
class World
{
public:
    using SystemId = std::uint64_t;
    using System = std::function<void()>;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    SceneManager& sceneManager() { return *_sceneManager; }
    SceneCatalog& sceneCatalog() { return _catalog; }
    Random& random() { return _random; }
    Clock& clock() { return *_clock; }
    // The clock when it is virtual, else null.
    VirtualClock* virtualClock() const { return dynamic_cast<VirtualClock*>(_clock.get()); }

    SystemId AddSystem(FramePhase phase, System system, int order = 0);
    bool RemoveSystem(SystemId id);

    // Runs one frame, reading the clock for its length.
    void Step();
    bool inFrame() const { return _inFrame; }

    // OnApplicationPause(paused) to every awake component of an active object.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }
    // OnApplicationQuit to every awake component of an active object.
    void Quit();
    bool isQuitting() const { return _quitting; }

    RoutineScheduler& routines() { return *_routines; }

    // One T per world for facilities outside the core (physics, navigation, input, cameras...),
    // made by `make(world)` on first use. They go after the world's scenes are destroyed; holders
    // that may outlive the world keep the shared_ptr.
    template <class T, class Make>
    std::shared_ptr<T> Facility(Make&& make)
    {
        const std::size_t id = FacilityId<T>();
        if (id < _facilities.size() && _facilities[id])
            return std::static_pointer_cast<T>(_facilities[id]);
        // Making one may make others first, which grows the list.
        std::shared_ptr<T> made(make(*this));
        if (id >= _facilities.size())
            _facilities.resize(id + 1);
        _facilities[id] = made;
        return made;
    }
    template <class T>
    std::shared_ptr<T> Facility()
    {
        return Facility<T>([](World&) { return std::make_shared<T>(); });
    }

private:
    friend struct detail::Lifecycle;

    struct SystemEntry
    {
        SystemId id;
        FramePhase phase;
        int order;
        System system;
        bool removed = false;
    };

    static std::size_t NextFacilityId();
    // Facilities are looked up many times a frame (every query of the physics, the navigation, the
    // cameras): by a number each type draws once, not by hashing its name.
    template <class T>
    static std::size_t FacilityId()
    {
        static const std::size_t id = NextFacilityId();
        return id;
    }
    void RunSystems(FramePhase phase);
    void RunStarts();
    void FixedStep();
    template <class Call>
    void ForEachActive(Call&& call, bool requireStarted);
    // Runs `call` on the started, enabled components of active objects in one of the scenes'
    // frame lists (those whose type overrides the phase's callback).
    template <class Call>
    void ForEachListed(std::vector<Component*> Scene::FrameLists::*list, Call&& call);
    std::vector<Scene*>& SceneSnapshot();
    static void RefreshLists(Scene& scene);

    WorldOptions _options;
    std::shared_ptr<Clock> _clock;
    Time _time;
    Random _random;
    SceneCatalog _catalog;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<SceneManager> _sceneManager;
    // Shared so a running system outlives its own removal; `_due` is reused by RunSystems.
    std::vector<std::shared_ptr<SystemEntry>> _systems;
    std::vector<std::shared_ptr<SystemEntry>> _due;
    std::vector<Scene*> _scenes;  // reused by the walks; taken out while one runs
    std::vector<Ref<Component>> _starting;
    SystemId _nextSystemId = 0;
    double _lastClock = 0.0;
    double _startClock = 0.0;
    double _accumulator = 0.0;
    bool _inFrame = false;
    bool _startsDue = true;  // a component was enabled since the last walk of those not started
    bool _paused = false;
    bool _quitting = false;
    // Last, so facilities are released first, once the destructor has torn the scenes down.
    std::vector<std::shared_ptr<void>> _facilities;
};

}  // namespace Engine
