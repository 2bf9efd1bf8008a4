#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

// An axis-aligned box in world or local space.
struct Bounds
{
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static Bounds FromMinMax(Vector3 min, Vector3 max);

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    // The box around this one after scaling, turning and moving it.
    Bounds Transformed(Vector3 position, Quaternion rotation, Vector3 scale) const;
};

}  // namespace Engine
