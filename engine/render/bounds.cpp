#include "engine/render/bounds.h"

#include <cmath>

namespace Engine
{

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max)
{
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
}

bool Bounds::Contains(Vector3 point) const
{
    Vector3 lo = min();
    Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 point)
{
    *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    Encapsulate(other.min());
    Encapsulate(other.max());
}

Bounds Bounds::Transformed(Vector3 position, Quaternion rotation, Vector3 scale) const
{
    // The rotated box's half-size on each world axis is the sum of the absolute projections.
    Vector3 c = position + rotation * Vector3::Scale(center, scale);
    Vector3 e = Vector3::Scale(extents, Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
    Vector3 ax = rotation * Vector3(e.x, 0, 0);
    Vector3 ay = rotation * Vector3(0, e.y, 0);
    Vector3 az = rotation * Vector3(0, 0, e.z);
    Bounds out;
    out.center = c;
    out.extents = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                   std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                   std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return out;
}

}  // namespace Engine
