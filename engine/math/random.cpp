/*
 * Expands a 32-bit seed into four state words and derives integers, floats and points from them.
 * NextUInt is the one place that advances the state, and the other draws reach it directly or
 * through value and Range. Some methods retry, so the number of draws per call varies; replaying a
 * sequence needs the same calls in the same order.
 */
#include "engine/math/random.h"

#include <algorithm>

namespace Engine
{

namespace
{
// Advances x through the reference, so consecutive calls give different words.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k)
{
    // k must be 1 to 31, as a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::InitState(std::uint32_t seed)
{
    std::uint64_t x = seed;
    // The mixing is one-to-one and x differs between the calls, so a and b cannot both be zero. An
    // all-zero state would yield zeros for ever.
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt()
{
    // The result and t both use _s[1] from before the update, so they must come first.
    const std::uint32_t result = Rotl(_s[1] * 5u, 7) * 9u;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range returns without consuming a draw.
    if (minInclusive == maxExclusive)
        return minInclusive;
    const bool reversed = minInclusive > maxExclusive;
    // Subtracting in 64 bits keeps the widest int range from overflowing.
    const std::uint32_t span =
        reversed ? static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive)
                 : static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Unbiased: reject the tail that does not divide evenly into the span.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t draw = NextUInt();
    // With span 10, limit is 6: draws 0..5 are rejected, leaving 4294967290 values, a multiple of
    // 10.
    while (draw < limit)
        draw = NextUInt();
    const auto offset = static_cast<std::int64_t>(draw % span);
    // Range(5, 2) has span 3 and yields 5, 4 or 3.
    return static_cast<int>(reversed ? minInclusive - offset : minInclusive + offset);
}

float Random::value()
{
    // 24 bits spread over 0..2^24-1 so that both 0 and 1 are reachable exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive)
{
    const float t = value();
    // This form gives both ends exactly at t = 0 and t = 1; the clamp removes rounding overshoot
    // between them.
    const float result = (1.0f - t) * minInclusive + t * maxInclusive;
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(result, lo, hi);
}

Vector2 Random::insideUnitCircle()
{
    for (;;)
    {
        // Braces fix the evaluation order, x drawn before y. About 79% of the tries land inside
        // the circle.
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::insideUnitSphere()
{
    for (;;)
    {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::onUnitSphere()
{
    for (;;)
    {
        const Vector3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as normalized() returns zero for the very
        // shortest vectors.
        if (p.sqrMagnitude() > 1e-4f)
            return p.normalized();
    }
}

}  // namespace Engine
