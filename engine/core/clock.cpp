/*
 * Moves virtual time forward on request.
 */
#include "engine/core/clock.h"

#include "engine/core/exceptions.h"

namespace Engine
{

void VirtualClock::Advance(double seconds)
{
    // Negated so that NaN is refused too; zero passes.
    if (!(seconds >= 0.0))
        throw ArgumentOutOfRangeException("seconds", "A clock cannot go backwards.");
    _now += seconds;
}

}  // namespace Engine
