/*
 * Drives a world without a window. Each frame first lets pending HTTP transfers make progress,
 * then advances the virtual clock, and only then steps the world, so the step already sees the new
 * time. RunFrames and RunUntil repeat this with the stored frame time.
 */
#include "engine/core/headless_runner.h"

#include "engine/core/exceptions.h"
#include "engine/core/world.h"
#include "engine/io/http/http_client.h"

namespace Engine
{

namespace
{
VirtualClock& RequireVirtual(World& world)
{
    VirtualClock* clock = world.virtualClock();
    if (clock == nullptr)
        throw InvalidOperationException("The headless runner needs a world on a virtual clock.");
    return *clock;
}
}  // namespace

HeadlessRunner::HeadlessRunner(World& world, double frameSeconds)
    : _world(world), _clock(RequireVirtual(world)), _frameSeconds(0.0)
{
    SetFrameTime(frameSeconds);
}

void HeadlessRunner::SetFrameTime(double seconds)
{
    // Written as a negation so that NaN, which fails the comparison, is refused together with zero
    // and negative values.
    if (!(seconds > 0.0))
        throw ArgumentOutOfRangeException("seconds", "The frame time must be positive.");
    _frameSeconds = seconds;
}

void HeadlessRunner::WaitOn(HttpClient* http, std::chrono::milliseconds limit)
{
    _http = http;
    _waitLimit = limit;
}

void HeadlessRunner::RunFrame(double seconds)
{
    if (_http != nullptr && _http->Pending() > 0)
        _http->WaitForActivity(_waitLimit);
    _clock.Advance(seconds);
    _world.Step();
}

void HeadlessRunner::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame(_frameSeconds);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& predicate, int maxFrames)
{
    // With maxFrames at 0 or below no frame runs, and this first check alone decides the result.
    if (predicate())
        return true;
    for (int i = 0; i < maxFrames; ++i)
    {
        RunFrame(_frameSeconds);
        if (predicate())
            return true;
    }
    return false;
}

}  // namespace Engine
