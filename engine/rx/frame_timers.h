#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "engine/core/world.h"
#include "engine/rx/observable.h"

namespace Engine
{

// Which time a timer counts: scaled game time stops at time scale 0, real time does not.
enum class TimeKind : int
{
    Scaled = 0,
    Real = 1,
};

namespace Rx
{

namespace detail
{
// Calls `tick` once per frame of `world`, from the frame after the call on, until the
// returned handle is disposed. Disposing it after the World is gone does nothing.
Disposable EveryFrame(World& world, std::function<void()> tick);
}  // namespace detail

// Yields 0 once `dueSeconds` have passed, then ends. Counted from the frame after subscribe.
Observable<std::int64_t> Timer(World& world, float dueSeconds, TimeKind kind = TimeKind::Scaled);

// Yields 0, 1, 2... the first after `dueSeconds`, then every `periodSeconds`; never ends.
// At most one value per frame; the remainder carries over to the next period.
Observable<std::int64_t> Timer(World& world, float dueSeconds, float periodSeconds,
                               TimeKind kind = TimeKind::Scaled);

// Timer(period, period).
Observable<std::int64_t> Interval(World& world, float periodSeconds, TimeKind kind = TimeKind::Scaled);

// One value in the next frame, then the end.
Observable<Unit> NextFrame(World& world);

// Each value (and the end) `frames` frames after it arrived; errors pass at once.
template <class T>
Observable<T> DelayFrame(const Observable<T>& source, World& world, int frames = 1)
{
    World* w = &world;
    return Observable<T>(
        [source, w, frames](Subscriber<T> down)
        {
            struct State
            {
                std::deque<std::pair<int, T>> queue;
                int completeAt = -1;
            };
            auto state = std::make_shared<State>();
            auto ticker = detail::EveryFrame(
                *w,
                [state, down, w]
                {
                    const int now = w->time().frameCount();
                    while (!state->queue.empty() && state->queue.front().first <= now)
                    {
                        T value = std::move(state->queue.front().second);
                        state->queue.pop_front();
                        down.OnNext(value);
                    }
                    if (state->completeAt >= 0 && state->completeAt <= now && state->queue.empty())
                    {
                        down.OnCompleted();
                    }
                });
            auto upstream =
                source.Subscribe([state, w, frames](const T& value)
                                 { state->queue.emplace_back(w->time().frameCount() + frames, value); },
                                 [down](std::exception_ptr e) { down.OnError(e); },
                                 [state, w, frames] { state->completeAt = w->time().frameCount() + frames; });
            return Disposable(
                [ticker, upstream]() mutable
                {
                    upstream.Dispose();
                    ticker.Dispose();
                });
        });
}

}  // namespace Rx
}  // namespace Engine
