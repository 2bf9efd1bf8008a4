/*
 * Builds timers out of a world system that ticks in the AfterUpdate phase. EveryFrame adds that
 * system and returns the handle that removes it; the full Timer sums delta time on top of it, and
 * the short Timer, Interval and NextFrame are calls to Timer with fitting arguments. The closures
 * hold the world by plain pointer, so a subscription must be made while the world still exists.
 */
#include "engine/rx/frame_timers.h"

namespace Engine
{
namespace Rx
{

namespace detail
{

Disposable EveryFrame(World& world, std::function<void()> tick)
{
    const int startFrame = world.time().frameCount();
    World* w = &world;
    auto id = std::make_shared<World::SystemId>(0);
    *id = world.AddSystem(FramePhase::AfterUpdate,
                          [w, startFrame, tick = std::move(tick)]
                          {
                              // A subscription made during a frame starts counting with the next one.
                              if (w->time().frameCount() != startFrame)
                              {
                                  tick();
                              }
                          });
    // Owned by the world and released with it, so a late Dispose leaves a gone world alone.
    struct WorldAlive
    {
    };
    const std::weak_ptr<WorldAlive> alive = world.Facility<WorldAlive>();
    return Disposable(
        [w, id, alive]
        {
            if (!alive.expired())
            {
                w->RemoveSystem(*id);
            }
        });
}

}  // namespace detail

Observable<std::int64_t> Timer(World& world, float dueSeconds, float periodSeconds, TimeKind kind)
{
    World* w = &world;
    // A negative period marks a timer that fires once. Zero still counts as periodic and yields a
    // value in each frame once the due time is reached.
    const bool periodic = periodSeconds >= 0.0f;
    return Observable<std::int64_t>(
        [w, dueSeconds, periodSeconds, periodic, kind](Subscriber<std::int64_t> down)
        {
            struct State
            {
                double elapsed = 0.0;
                double nextAt;
                std::int64_t count = 0;
            };
            // Made inside the subscribe function, so each subscription counts its own time and its
            // own values from zero.
            auto state = std::make_shared<State>(State{0.0, dueSeconds, 0});
            return detail::EveryFrame(*w,
                                      [w, down, state, periodSeconds, periodic, kind]
                                      {
                                          const Time& t = w->time();
                                          state->elapsed +=
                                              kind == TimeKind::Real ? t.unscaledDeltaTime() : t.deltaTime();
                                          if (state->elapsed < state->nextAt)
                                          {
                                              return;
                                          }
                                          // The count goes up before the handler runs, and the old
                                          // value is sent, so the first one is 0.
                                          down.OnNext(state->count++);
                                          if (!periodic)
                                          {
                                              down.OnCompleted();
                                              return;
                                          }
                                          // Moves on from the due time and not from `elapsed`, so
                                          // lateness does not add up: with due and period 1, a
                                          // value sent at 1.2 leaves the next due at 2. If one
                                          // long frame brings `elapsed` to 3.5, the values due at
                                          // 1, 2 and 3 go out in three successive frames.
                                          state->nextAt += periodSeconds;
                                      });
        });
}

Observable<std::int64_t> Timer(World& world, float dueSeconds, TimeKind kind)
{
    return Timer(world, dueSeconds, -1.0f, kind);
}

Observable<std::int64_t> Interval(World& world, float periodSeconds, TimeKind kind)
{
    // The period is also the first delay, so nothing is sent right after subscribing.
    return Timer(world, periodSeconds, periodSeconds, kind);
}

Observable<Unit> NextFrame(World& world)
{
    // A due time of 0 is met on the first tick even when delta time is 0, so the value arrives
    // while scaled time stands still.
    return Timer(world, 0.0f).Select([](std::int64_t) { return Unit{}; });
}

}  // namespace Rx
}  // namespace Engine
