#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine
{

// One seeded pseudo-random source (xoshiro128**). The same seed gives the same draws on every
// platform and build. Integer ranges exclude the maximum; real ranges include both ends.
class Random
{
public:
    explicit Random(std::uint32_t seed = 0) { InitState(seed); }

    void InitState(std::uint32_t seed);

    // min <= result < max; returns min when the range is empty. With min > max the range is
    // max < result <= min.
    int Range(int minInclusive, int maxExclusive);
    // min <= result <= max.
    float Range(float minInclusive, float maxInclusive);
    // 0..1, both included.
    float value();
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

    std::uint32_t NextUInt();

private:
    std::uint32_t _s[4] = {};
};

}  // namespace Engine
