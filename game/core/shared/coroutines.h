#pragma once

#include "engine/core/routine.h"

#include <functional>

namespace Ostrik
{

// Frame-loop timers; start the returned routine on the component it belongs to, and it ends with it.
class Coroutines
{
public:
    // After `time` seconds of scaled game time, runs `action` once.
    static Engine::Routine Wait(float time, std::function<void()> action);
    // Runs `action` at once, then after every `interval` seconds of scaled time until stopped.
    static Engine::Routine Repeat(float interval, std::function<void()> action);
    // In the next frame, runs `action` once.
    static Engine::Routine SkipFrame(std::function<void()> action);
};

}  // namespace Ostrik
