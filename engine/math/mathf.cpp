/*
 * Scalar helpers for clamping, interpolation, angles in degrees and repeatable 2D gradient noise.
 * The angle functions build on Repeat, so they accept angles from any number of turns. The noise
 * reads a permutation table built on first use and shared afterwards, so PerlinNoise depends on
 * its coordinates alone.
 */
#include "engine/math/mathf.h"

#include <array>
#include <cstdint>

namespace Engine
{

float Mathf::Clamp(float value, float min, float max)
{
    // NaN fails both comparisons and is returned as it came.
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value)
{
    // An empty range would divide by zero, so it yields 0 whatever the value.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // Turns the shorter way round: from 350 to 10 the delta is 20, not -340. The result is not
    // wrapped, so t = 1 gives 370.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target itself prevents overshoot. A negative maxDelta never gets here and
    // moves away from the target.
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // Aims at current + delta, the target's nearest equivalent, so 350 towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // Exactly 180 stays positive, so opposite angles turn in the positive direction.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length)
{
    // floor wraps negative input upwards: -30 with length 360 gives 330. The clamp absorbs
    // rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length)
{
    // One full cycle is there and back: with length 3, t = 4 gives 2.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance grows with the larger operand; the Epsilon term takes over near zero, where
    // the relative part vanishes.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

namespace
{
// A fixed permutation of 0..255, shuffled once by a fixed seed so the noise never changes.
const std::array<std::uint8_t, 512>& Permutation()
{
    static const std::array<std::uint8_t, 512> table = []
    {
        std::array<std::uint8_t, 512> p{};
        for (int i = 0; i < 256; ++i)
            p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        // Must not be zero, or the xorshift steps below would yield only zeros. Another seed
        // changes all noise.
        std::uint32_t state = 0x9E3779B9u;
        for (int i = 255; i > 0; --i)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const auto j = static_cast<std::size_t>(state % static_cast<std::uint32_t>(i + 1));
            std::swap(p[static_cast<std::size_t>(i)], p[j]);
        }
        // The second copy lets PerlinNoise index up to 255 + 255 + 1 = 511 without wrapping.
        for (std::size_t i = 0; i < 256; ++i)
            p[i + 256] = p[i];
        return p;
    }();
    return table;
}

float Fade(float t)
{
    // First and second derivatives are zero at 0 and 1, so neighbouring cells join without visible
    // creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Grad(std::uint8_t hash, float x, float y)
{
    switch (hash & 7)
    {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

float Mathf::PerlinNoise(float x, float y)
{
    const auto& p = Permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The mask makes the noise repeat every 256 units and also works for negative cells: -1
    // becomes 255.
    const auto xi = static_cast<std::size_t>(static_cast<std::int64_t>(fx) & 255);
    const auto yi = static_cast<std::size_t>(static_cast<std::int64_t>(fy) & 255);
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = Fade(xf);
    const float v = Fade(yf);
    const std::uint8_t aa = p[p[xi] + yi];
    const std::uint8_t ab = p[p[xi] + yi + 1];
    const std::uint8_t ba = p[p[xi + 1] + yi];
    const std::uint8_t bb = p[p[xi + 1] + yi + 1];
    // Each corner's gradient is applied to the offset from that corner. At whole coordinates the
    // offset and both weights are 0, so the final result is 0.5.
    const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    // Raw range is about -1..1; map onto 0..1 like the engine the content expects.
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

}  // namespace Engine
