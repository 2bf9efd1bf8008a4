/*
 * Box arithmetic on a centre and half-size. The tests and Encapsulate work on the min and max
 * corners derived from that pair, and FromMinMax turns corners back into it. Transformed gives an
 * axis-aligned box again, so a turned box can come out larger than it was.
 */
#include "engine/render/bounds.h"

#include <cmath>

namespace Engine
{

// Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and extents (2, 1, 1). Each part of min
// must not exceed that of max, or the extents turn negative.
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
    // Boxes that only share a face, edge or corner count as meeting.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 point)
{
    *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    // Two opposite corners are enough, as both boxes lie along the same axes.
    Encapsulate(other.min());
    Encapsulate(other.max());
}

Bounds Bounds::Transformed(Vector3 position, Quaternion rotation, Vector3 scale) const
{
    // The rotation as a matrix, made once: the centre is turned by it, and the rotated box's
    // half-size on each world axis is the sum of the absolute projections of its scaled extents.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // Holds for a rotation of unit length only.
    const float m[3][3] = {
        {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y)},
        {2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x)},
        {2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y)},
    };
    const Vector3 c = Vector3::Scale(center, scale);
    // The centre takes the signed scale, the extents its absolute value, so mirroring keeps them
    // from going negative.
    const Vector3 e =
        Vector3::Scale(extents, Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
    Bounds out;
    out.center = {position.x + m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z,
                  position.y + m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
                  position.z + m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
    // Extents (2, 1, 1) turned 90 degrees about y become (1, 1, 2); without the absolute values z
    // would be -2.
    out.extents = {std::fabs(m[0][0]) * e.x + std::fabs(m[0][1]) * e.y + std::fabs(m[0][2]) * e.z,
                   std::fabs(m[1][0]) * e.x + std::fabs(m[1][1]) * e.y + std::fabs(m[1][2]) * e.z,
                   std::fabs(m[2][0]) * e.x + std::fabs(m[2][1]) * e.y + std::fabs(m[2][2]) * e.z};
    return out;
}

}  // namespace Engine
