/*
 * Coroutine bodies that suspend on an engine wait and then call the given action; Repeat calls it
 * before its first wait and loops without end.
 */
#include "game/core/shared/coroutines.h"

namespace Ostrik
{

Engine::Routine Coroutines::Wait(float time, std::function<void()> action)
{
    co_await Engine::Wait(time);
    action();
}

Engine::Routine Coroutines::Repeat(float interval, std::function<void()> action)
{
    for (;;)
    {
        action();
        co_await Engine::Wait(interval);
    }
}

Engine::Routine Coroutines::SkipFrame(std::function<void()> action)
{
    co_await Engine::SkipFrame();
    action();
}

}  // namespace Ostrik
