/*
 * Holds the started routines of a world and the counters that decide when they resume.
 * BeginFixedStep has to come before ResumeFixed in each fixed step, because fixed waits are
 * compared with the count it raises.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine
{

class Component;
class Time;

// Runs the routines of one World; reached through Component::StartRoutine.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // Frame loop: after Update, and after each fixed step.
    void ResumeFrame();
    void ResumeFixed();
    void BeginFixedStep() { ++_fixedStep; }
    void Clear();

private:
    struct Entry;

    void Advance(Entry& entry);
    void Arm(Entry& entry, detail::WaitSpec spec);
    static void DestroyFrames(Entry& entry);
    void Compact();

    // Kept by reference, so the Time must outlive the scheduler.
    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    std::uint64_t _fixedStep = 0;
    // Number of Advance calls and resume loops now active; entries are compacted only when it is
    // back at 0.
    int _depth = 0;
};

}  // namespace Engine
