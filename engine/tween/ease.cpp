/*
 * Maps normalised time to progress with one closed formula per easing, without state.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace Engine
{
namespace
{
constexpr float HalfPi = 1.57079632679489661923f;

// Four parabolas that meet at height 1, each shifted to the middle of its interval and raised to
// its lowest point. The last one ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
    {
        return n * t * t;
    }
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t)
{
    constexpr float s = BackOvershoot;
    // Besides limiting the range, this keeps the square roots of the circular easings from getting
    // a negative argument.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease)
    {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors it and
            // reaches about 1.088 there, so callers must accept progress outside [0, 1].
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
        {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::OutCirc:
        {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc:
        {
            const float u = 2.0f * t;
            if (u < 1.0f)
            {
                return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            }
            const float v = u - 2.0f;
            return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
        {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // A value outside the enumeration behaves as linear.
    return t;
}

}  // namespace Engine
