#include "engine/render/view_volume.h"

#include "engine/math/mathf.h"

#include <cmath>

namespace Engine
{

Vector3 ViewVolume::WorldToViewport(Vector3 world) const
{
    Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float depth = local.z;
    if (depth == 0.0f)
        return {0.5f, 0.5f, 0.0f};
    float x = local.x / (depth * halfHeight * aspect);
    float y = local.y / (depth * halfHeight);
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, depth};
}

bool ViewVolume::Intersects(const Bounds& bounds) const
{
    // Planes in the camera's frame, normals pointing inwards; the box is tested by its
    // projected radius on each plane's normal.
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * aspect;
    struct Plane
    {
        Vector3 normal;
        float offset;  // inside when Dot(normal, p) + offset >= 0
    };
    const std::array<Plane, 6> planes = {{
        {Vector3(0, 0, 1), -nearClip},
        {Vector3(0, 0, -1), farClip},
        {Vector3(1, 0, halfWidth).normalized(), 0},
        {Vector3(-1, 0, halfWidth).normalized(), 0},
        {Vector3(0, 1, halfHeight).normalized(), 0},
        {Vector3(0, -1, halfHeight).normalized(), 0},
    }};
    Quaternion toLocal = Quaternion::Inverse(rotation);
    Vector3 center = toLocal * (bounds.center - position);
    Vector3 ax = toLocal * Vector3(bounds.extents.x, 0, 0);
    Vector3 ay = toLocal * Vector3(0, bounds.extents.y, 0);
    Vector3 az = toLocal * Vector3(0, 0, bounds.extents.z);
    for (const auto& plane : planes)
    {
        float radius = std::fabs(Vector3::Dot(plane.normal, ax)) + std::fabs(Vector3::Dot(plane.normal, ay)) +
                       std::fabs(Vector3::Dot(plane.normal, az));
        if (Vector3::Dot(plane.normal, center) + plane.offset < -radius)
            return false;
    }
    return true;
}

}  // namespace Engine
