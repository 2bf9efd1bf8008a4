/*
 * Picks frame time or fixed-step time by whether a fixed step is running, and checks the time
 * settings before storing them.
 */
#include "engine/core/time.h"

#include "engine/core/exceptions.h"

namespace Engine
{

float Time::deltaTime() const
{
    return _inFixedTimeStep ? _fixedDeltaTime : static_cast<float>(_deltaTime);
}

float Time::time() const
{
    return _inFixedTimeStep ? static_cast<float>(_fixedTime) : static_cast<float>(_time);
}

void Time::SetFixedDeltaTime(float seconds)
{
    // Written as a negated test so that NaN, for which every comparison is false, also throws and
    // the old step stays.
    if (!(seconds > 0.0f))
        throw ArgumentOutOfRangeException("seconds", "The fixed step must be positive.");
    _fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f))
        throw ArgumentOutOfRangeException("scale", "The time scale must be zero or positive.");
    _timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds)
{
    if (!(seconds > 0.0f))
        throw ArgumentOutOfRangeException("seconds", "The maximum frame time must be positive.");
    _maximumDeltaTime = seconds;
}

}  // namespace Engine
