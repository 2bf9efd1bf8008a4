/*
 * Runs coroutines step by step for the components that own them. Start takes over the coroutine
 * frame and runs it at once up to its first wait; Arm records that wait, and ResumeFrame or
 * ResumeFixed calls Advance again once it is met. Ended or stopped routines are first marked done,
 * and Compact removes their entries only when no Advance or resume loop is active, so code further
 * up the call stack keeps valid indexes and references.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace Engine
{

// One started routine. It owns the coroutine frames in its stack, and its wait belongs to the
// innermost of them.
struct RoutineScheduler::Entry
{
    std::uint64_t id = 0;
    // Only compared by address, not dereferenced; ownerRef tells whether the owner still lives.
    const Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::vector<Routine::Handle> stack;  // innermost last
    detail::WaitSpec wait;
    double due = 0.0;
    int armedFrame = 0;
    // Lowest _fixedStep value at which a FixedUpdate wait may resume.
    std::uint64_t needStep = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

namespace
{
// Times come from sums of frame lengths; a whisker of tolerance keeps exact waits exact.
constexpr double TimeTolerance = 1e-9;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {}

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.valid())
        return {};
    auto entry = std::make_unique<Entry>();
    // Incremented before use, so the first id is 1 and 0 stays free for the empty handle.
    entry->id = ++_nextId;
    entry->owner = &owner;
    entry->ownerRef = Ref<Component>(&owner);
    entry->stack.push_back(routine.Release());
    const RoutineHandle handle{entry->id};
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    Advance(e);  // may compact `e` away when it ends at once
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::DestroyFrames(Entry& entry)
{
    // Innermost first, so a nested routine's locals are destroyed before those of the routine
    // awaiting it.
    for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it)
        it->destroy();
    entry.stack.clear();
    entry.wait = {};
    entry.done = true;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    for (auto& e : _entries)
        if (e->id == handle.id && !e->done)
        {
            // A frame that is executing must not be destroyed, so a routine that stops itself is
            // only flagged; Advance destroys its frames once control is back.
            if (e->running)
                e->stopped = true;
            else
                DestroyFrames(*e);
        }
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (auto& e : _entries)
        if (e->owner == &owner && !e->done)
        {
            if (e->running)
                e->stopped = true;
            else
                DestroyFrames(*e);
        }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->done && !e->stopped; });
}

std::size_t RoutineScheduler::count() const
{
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& e) { return !e->done && !e->stopped; }));
}

// Runs the innermost coroutine until the routine waits, ends or is stopped. When a nested routine
// ends, its parent goes on in the same call, so awaiting one that does not wait costs no frame.
void RoutineScheduler::Advance(Entry& entry)
{
    entry.running = true;
    ++_depth;
    while (!entry.stack.empty() && !entry.stopped)
    {
        Routine::Handle top = entry.stack.back();
        // Back to the default, so a suspension that sets no wait of its own counts as NextFrame.
        top.promise().wait = {};
        top.resume();
        if (top.done())
        {
            // Copied out first, because the promise lives in the frame that destroy frees.
            const std::exception_ptr error = top.promise().error;
            top.destroy();
            entry.stack.pop_back();
            if (error)
            {
                try
                {
                    std::rethrow_exception(error);
                }
                catch (const std::exception& e)
                {
                    Debug::LogException(e);
                }
                catch (...)
                {
                    Debug::LogError("exception: unknown error in a routine");
                }
                // An exception ends the whole stack: routines awaiting the failed one are not
                // resumed and cannot catch it.
                entry.stopped = true;
            }
            continue;
        }
        detail::WaitSpec spec = std::move(top.promise().wait);
        if (spec.kind == detail::WaitSpec::Kind::Nested)
        {
            // The nested routine becomes the innermost and starts on the next pass of the loop.
            // WaitSpec holds an untyped handle, so the typed one is rebuilt from its address.
            entry.stack.push_back(Routine::Handle::from_address(spec.nested.address()));
            continue;
        }
        Arm(entry, std::move(spec));
        break;
    }
    --_depth;
    entry.running = false;
    if (entry.stopped || entry.stack.empty())
        DestroyFrames(entry);
    if (_depth == 0)
        Compact();
}

void RoutineScheduler::Arm(Entry& entry, detail::WaitSpec spec)
{
    entry.armedFrame = _time.frameCount();
    switch (spec.kind)
    {
        case detail::WaitSpec::Kind::ScaledSeconds:
            entry.due = _time.timeAsDouble() + spec.seconds;
            break;
        case detail::WaitSpec::Kind::RealSeconds:
            entry.due = _time.realtimeSinceStartupAsDouble() + spec.seconds;
            break;
        case detail::WaitSpec::Kind::FixedUpdate:
            // With _fixedStep at 5, a wait armed inside the step needs 5 and can resume in that
            // step's ResumeFixed; one armed outside needs 6 and waits for the next step.
            entry.needStep = _time.inFixedTimeStep() ? _fixedStep : _fixedStep + 1;
            break;
        default:
            break;
    }
    entry.wait = std::move(spec);
}

void RoutineScheduler::ResumeFrame()
{
    ++_depth;
    // Routines started during the walk land beyond n and are left for a later call, having already
    // run their first part in Start. The vector may reallocate meanwhile, but entries are held by
    // pointer, so the reference stays valid.
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        Entry& e = *_entries[i];
        if (e.done || e.stopped || e.running)
            continue;
        if (!e.ownerRef)
        {
            DestroyFrames(e);
            continue;
        }
        // A wait armed in frame 10 is first looked at in frame 11, so even a wait of zero seconds
        // lasts until the next frame.
        if (e.armedFrame >= _time.frameCount())
            continue;
        bool ready = false;
        try
        {
            switch (e.wait.kind)
            {
                case detail::WaitSpec::Kind::NextFrame:
                    ready = true;
                    break;
                case detail::WaitSpec::Kind::ScaledSeconds:
                    ready = _time.timeAsDouble() + TimeTolerance >= e.due;
                    break;
                case detail::WaitSpec::Kind::RealSeconds:
                    ready = _time.realtimeSinceStartupAsDouble() + TimeTolerance >= e.due;
                    break;
                case detail::WaitSpec::Kind::Until:
                    ready = e.wait.predicate();
                    break;
                case detail::WaitSpec::Kind::While:
                    ready = !e.wait.predicate();
                    break;
                // FixedUpdate waits end up here and stay parked for ResumeFixed.
                default:
                    break;
            }
        }
        catch (const std::exception& error)
        {
            Debug::LogException(error);
            DestroyFrames(e);
            continue;
        }
        if (ready)
            Advance(e);
    }
    --_depth;
    if (_depth == 0)
        Compact();
}

void RoutineScheduler::ResumeFixed()
{
    ++_depth;
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        Entry& e = *_entries[i];
        if (e.done || e.stopped || e.running || e.wait.kind != detail::WaitSpec::Kind::FixedUpdate)
            continue;
        if (!e.ownerRef)
        {
            DestroyFrames(e);
            continue;
        }
        if (_fixedStep >= e.needStep)
            Advance(e);
    }
    --_depth;
    if (_depth == 0)
        Compact();
}

void RoutineScheduler::Compact()
{
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->done; }),
                   _entries.end());
}

void RoutineScheduler::Clear()
{
    for (auto& e : _entries)
        if (!e->done)
            DestroyFrames(*e);
    _entries.clear();
}

}  // namespace Engine
