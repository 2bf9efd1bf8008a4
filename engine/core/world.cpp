/*
 * Runs one engine instance frame by frame: Step turns clock readings into scaled time, then drives
 * systems, fixed steps, Update, routines, LateUpdate, destroys and pending scene work in a set
 * order. Frame callbacks reach components through per-scene lists, rebuilt only when a scene's
 * structure number has changed, while pause and quit notices walk the objects directly. Callbacks
 * may add, disable or destroy things mid-walk, so RunSystems, ForEachListed and RunStarts swap
 * their reusable buffer into a local one, test each entry again just before its call, and hand the
 * buffer back afterwards.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"

namespace Engine
{

// The initialisers lean on the member order in the class: `_options` is filled first and read by
// `_clock` and `_random`, because the parameter has already been moved from, and `_time` and
// `_catalog` exist before the objects built on them.
World::World(WorldOptions options)
    : _options(std::move(options)),
      _clock(_options.clock ? _options.clock : std::make_shared<VirtualClock>()),
      _random(_options.seed),
      _routines(std::make_unique<RoutineScheduler>(_time)),
      _sceneManager(std::make_unique<SceneManager>(*this, _catalog))
{
    _time.SetFixedDeltaTime(_options.fixedDeltaTime);
    _time.SetMaximumDeltaTime(_options.maximumDeltaTime);
    // Both marks take the same reading, so the first Step measures only the time since
    // construction, even on a clock that was already running.
    _startClock = _lastClock = _clock->Now();
}

World::~World()
{
    // Routine frames first: their locals may still point at components.
    _routines->Clear();
    _sceneManager->DestroyAll();
    // Drops routines started while the scenes were being torn down.
    _routines->Clear();
}

std::size_t World::NextFacilityId()
{
    // Shared by all worlds, so a type has the same slot number in each of them; atomic so that
    // first uses on different threads draw different numbers.
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::SystemId World::AddSystem(FramePhase phase, System system, int order)
{
    const SystemId id = ++_nextSystemId;
    auto entry = std::make_shared<SystemEntry>(SystemEntry{id, phase, order, std::move(system)});
    // upper_bound lands behind equal entries, which keeps the order of addition: with orders 0, 0,
    // 5 in a phase, another 0 goes in at the third place.
    const auto at =
        std::upper_bound(_systems.begin(), _systems.end(), entry,
                         [](const auto& a, const auto& b)
                         { return a->phase != b->phase ? a->phase < b->phase : a->order < b->order; });
    _systems.insert(at, std::move(entry));
    return id;
}

bool World::RemoveSystem(SystemId id)
{
    const auto it =
        std::find_if(_systems.begin(), _systems.end(), [&](const auto& s) { return s->id == id; });
    if (it == _systems.end())
        return false;
    (*it)->removed = true;
    // Erasing does not reach a snapshot that RunSystems is walking; the flag set above stops the
    // entry there.
    _systems.erase(it);
    return true;
}

void World::RunSystems(FramePhase phase)
{
    // The list may change while systems run; walk a snapshot, kept in a buffer reused each call.
    std::vector<std::shared_ptr<SystemEntry>> due;
    // Taking the buffer out lets a system lead to a nested RunSystems, for example through Quit,
    // without disturbing this walk.
    due.swap(_due);
    for (const auto& s : _systems)
        if (s->phase == phase)
            due.push_back(s);
    for (const auto& entry : due)
    {
        // A system removed by an earlier one this phase does not run.
        if (!entry->removed)
            detail::Lifecycle::Guard(entry->system);
    }
    // Cleared before it is handed back, so a removed system's function is not held until the next
    // call. Of the two buffers the larger is kept.
    due.clear();
    if (due.capacity() > _due.capacity())
        due.swap(_due);
}

template <class Call>
void World::ForEachActive(Call&& call, bool requireStarted)
{
    std::vector<Scene*> scenes;
    for (const auto& scene : _sceneManager->scenes())
        scenes.push_back(scene.get());
    for (Scene* scene : scenes)
    {
        const std::size_t objectCount = scene->_objects.size();
        // The count taken beforehand leaves out objects appended by a callback; the second test
        // covers a list that shrank meanwhile.
        for (std::size_t i = 0; i < objectCount && i < scene->_objects.size(); ++i)
        {
            GameObject& go = *scene->_objects[i];
            if (!go._activeInHierarchy || !go._life->alive)
                continue;
            const std::size_t componentCount = go._components.size();
            for (std::size_t j = 0; j < componentCount && j < go._components.size(); ++j)
            {
                Component& c = *go._components[j];
                if (requireStarted ? detail::Lifecycle::CanUpdate(c) : detail::Lifecycle::IsAwake(c))
                    call(c);
            }
        }
    }
}

void World::RefreshLists(Scene& scene)
{
    auto& lists = scene._frameLists;
    if (lists.structure == scene._structure)
        return;
    lists.structure = scene._structure;
    lists.fixed.clear();
    lists.update.clear();
    lists.late.clear();
    lists.unstarted.clear();
    for (const auto& object : scene._objects)
    {
        for (const auto& component : object->_components)
        {
            // One component may enter several lists. Whether it is active or enabled plays no part
            // here, since the walks test that at call time.
            Component* c = component.get();
            if (c->_phases & Component::FixedPhase)
                lists.fixed.push_back(c);
            if (c->_phases & Component::UpdatePhase)
                lists.update.push_back(c);
            if (c->_phases & Component::LatePhase)
                lists.late.push_back(c);
            if (!c->_started && c != object->_transform)
                lists.unstarted.push_back(c);
        }
    }
}

std::vector<Scene*>& World::SceneSnapshot()
{
    _scenes.clear();
    for (const auto& scene : _sceneManager->scenes())
        _scenes.push_back(scene.get());
    return _scenes;
}

template <class Call>
void World::ForEachListed(std::vector<Component*> Scene::FrameLists::*list, Call&& call)
{
    // Components are freed only at the end of the frame, so the pointers stay good during a walk;
    // objects and components added meanwhile wait for the next walk.
    std::vector<Scene*> scenes;
    scenes.swap(SceneSnapshot());
    for (Scene* scene : scenes)
    {
        RefreshLists(*scene);
        // Only a scene walk rebuilds a list, and walks of the frame lists never nest.
        const std::vector<Component*>& items = scene->_frameLists.*list;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            Component* c = items[i];
            const GameObject& go = *c->_gameObject;
            // Tested right before each call, so a component disabled by an earlier one in the same
            // walk is skipped.
            if (go._activeInHierarchy && go._life->alive && detail::Lifecycle::CanUpdate(*c))
                call(*c);
        }
    }
    scenes.clear();
    if (scenes.capacity() > _scenes.capacity())
        scenes.swap(_scenes);
}

void World::RunStarts()
{
    if (!_startsDue)
        return;
    // Enables from the Start calls below make the next walk due again.
    _startsDue = false;
    std::vector<Ref<Component>> pending;
    pending.swap(_starting);
    std::vector<Scene*> scenes;
    scenes.swap(SceneSnapshot());
    for (Scene* scene : scenes)
    {
        RefreshLists(*scene);
        auto& unstarted = scene->_frameLists.unstarted;
        // RunStarts marks components started without changing the structure number, so the list is
        // not rebuilt for that and sheds them here.
        std::erase_if(unstarted, [](const Component* c) { return c->_started; });
        for (Component* c : unstarted)
        {
            const GameObject& go = *c->_gameObject;
            if (go._activeInHierarchy && go._life->alive && detail::Lifecycle::IsAwake(*c) &&
                detail::Lifecycle::CanStart(*c))
                pending.emplace_back(c);
        }
    }
    scenes.clear();
    if (scenes.capacity() > _scenes.capacity())
        scenes.swap(_scenes);
    // Gathering has ended for all scenes before the first Start runs. An earlier Start may have
    // destroyed or disabled a later entry, hence the second check through the Ref.
    for (const auto& ref : pending)
    {
        Component* c = ref.Get();
        if (c != nullptr && detail::Lifecycle::CanStart(*c))
        {
            // Set before the call, so a Start that leads back here or fails is not run twice.
            c->_started = true;
            detail::Lifecycle::Call(*c, &Component::Start);
        }
    }
    pending.clear();
    if (pending.capacity() > _starting.capacity())
        pending.swap(_starting);
}

void World::FixedStep()
{
    _time._inFixedTimeStep = true;
    _time._fixedTime += _time._fixedDeltaTime;
    _routines->BeginFixedStep();
    RunSystems(FramePhase::BeforeFixedStep);
    ForEachListed(&Scene::FrameLists::fixed,
                  [](Component& c) { detail::Lifecycle::Call(c, &Component::FixedUpdate); });
    RunSystems(FramePhase::AfterFixedStep);
    // Resumed after the AfterFixedStep systems, so these routines see their results.
    _routines->ResumeFixed();
    _time._inFixedTimeStep = false;
}

void World::Step()
{
    if (_inFrame)
        throw InvalidOperationException("A frame cannot start inside another frame.");
    _inFrame = true;

    const double now = _clock->Now();
    // A clock that went backwards gives a frame of zero length, and later frames count from the
    // new reading.
    const double real = std::max(0.0, now - _lastClock);
    _lastClock = now;
    // With a maximum of 0.1 and a time scale of 0.5, a stall of 2 seconds gives an unscaled delta
    // of 0.1 and a scaled one of 0.05; realtimeSinceStartup still advances by 2.
    const double unscaled = std::min(real, static_cast<double>(_time._maximumDeltaTime));
    _time._unscaledDeltaTime = unscaled;
    _time._deltaTime = unscaled * _time._timeScale;
    _time._time += _time._deltaTime;
    _time._unscaledTime += unscaled;
    _time._realtimeSinceStartup = now - _startClock;
    ++_time._frameCount;

    RunSystems(FramePhase::Input);
    RunStarts();

    // Fixed steps catch up on scaled time; the tolerance keeps 0.02 + 0.02 from missing a step.
    const double step = _time._fixedDeltaTime;
    _accumulator += _time._deltaTime;
    int steps = 0;
    // With a step of 0.02, an accumulated 0.05 runs two steps and carries 0.01 into the next
    // frame.
    while (_accumulator + 1e-9 >= step)
    {
        if (steps == _options.maxFixedStepsPerFrame)
        {
            // Drops the whole steps still owed but keeps the fraction: 0.05 left at a step of 0.02
            // becomes 0.01.
            _accumulator = std::fmod(_accumulator, step);
            break;
        }
        FixedStep();
        _accumulator -= step;
        ++steps;
    }
    // A step granted by the tolerance can leave a tiny negative remainder.
    if (_accumulator < 0.0)
        _accumulator = 0.0;

    // Components enabled during the fixed steps get their Start before their first Update.
    RunStarts();
    ForEachListed(&Scene::FrameLists::update,
                  [](Component& c) { detail::Lifecycle::Call(c, &Component::Update); });
    RunSystems(FramePhase::AfterUpdate);
    _routines->ResumeFrame();
    ForEachListed(&Scene::FrameLists::late,
                  [](Component& c) { detail::Lifecycle::Call(c, &Component::LateUpdate); });
    RunSystems(FramePhase::AfterLateUpdate);

    // Destroys may cascade (OnDestroy destroying more); run until every queue is empty.
    for (int pass = 0; pass < 64; ++pass)
    {
        bool any = false;
        for (const auto& scene : _sceneManager->scenes())
            if (!scene->_destroyQueue.empty() || !scene->_delayedDestroys.empty())
            {
                // Only immediate destroys ask for another pass; counting delayed ones would use up
                // all 64 passes while a delay is still running.
                any = any || !scene->_destroyQueue.empty();
                scene->ProcessDestroys();
            }
        if (!any)
            break;
    }
    // Stays behind the frame's last ForEachListed, which walks plain component pointers.
    for (const auto& scene : _sceneManager->scenes())
        scene->Compact();
    _sceneManager->ProcessPending(_time._frameCount);
    RunSystems(FramePhase::EndOfFrame);
    _inFrame = false;
}

void World::SetApplicationPaused(bool paused)
{
    // Stored first, so callbacks already read the new state. Repeating the same value notifies the
    // components again, and systems hear only of pausing, not of resuming.
    _paused = paused;
    ForEachActive([paused](Component& c) { detail::Lifecycle::Guard([&] { c.OnApplicationPause(paused); }); },
                  false);
    if (paused)
        RunSystems(FramePhase::ApplicationPause);
}

void World::Quit()
{
    if (_quitting)
        return;
    // Set before the callbacks, so a Quit called from one of them returns at once.
    _quitting = true;
    ForEachActive([](Component& c) { detail::Lifecycle::Call(c, &Component::OnApplicationQuit); }, false);
    RunSystems(FramePhase::ApplicationQuit);
}

}  // namespace Engine
