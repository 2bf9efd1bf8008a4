#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine
{

namespace detail
{
// What a suspended routine waits for.
struct WaitSpec
{
    enum class Kind : int
    {
        NextFrame,
        ScaledSeconds,
        RealSeconds,
        FixedUpdate,
        Until,
        While,
        Nested,
    };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::coroutine_handle<> nested;
};
}  // namespace detail

// A step-wise behaviour written as a C++20 coroutine:
//
//     Engine::Routine Blink() { for (;;) { Toggle(); co_await Engine::Wait(0.5f); } }
//     StartRoutine(Blink());
//
// Owned by the component that started it. Awaiting another Routine runs it to its end first.
// Prefer member functions: a coroutine lambda reads its captures through the closure, which
// must then outlive the routine.
class Routine
{
public:
    struct promise_type
    {
        detail::WaitSpec wait;
        std::exception_ptr error;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a nested step.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle parent) noexcept
    {
        parent.promise().wait = detail::WaitSpec{detail::WaitSpec::Kind::Nested, 0.0, {}, Release()};
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

// Identifies a started routine for StopRoutine; empty when the routine was refused or ended at once.
struct RoutineHandle
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Awaitable that parks the routine until the frame loop sees its condition.
struct RoutineWait
{
    detail::WaitSpec spec;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept { routine.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};

// Scaled seconds: does not advance while the time scale is 0.
inline RoutineWait Wait(float seconds)
{
    return {{detail::WaitSpec::Kind::ScaledSeconds, seconds, {}, {}}};
}
// Real seconds, whatever the time scale.
inline RoutineWait WaitRealtime(float seconds)
{
    return {{detail::WaitSpec::Kind::RealSeconds, seconds, {}, {}}};
}
// Resumes in the next frame's routine step.
inline RoutineWait SkipFrame()
{
    return {{detail::WaitSpec::Kind::NextFrame, 0.0, {}, {}}};
}
// Resumes right after the next fixed step (after physics).
inline RoutineWait WaitForFixedUpdate()
{
    return {{detail::WaitSpec::Kind::FixedUpdate, 0.0, {}, {}}};
}
// Checked once per frame in the routine step, from the next frame on.
inline RoutineWait WaitUntil(std::function<bool()> predicate)
{
    return {{detail::WaitSpec::Kind::Until, 0.0, std::move(predicate), {}}};
}
inline RoutineWait WaitWhile(std::function<bool()> predicate)
{
    return {{detail::WaitSpec::Kind::While, 0.0, std::move(predicate), {}}};
}

}  // namespace Engine
