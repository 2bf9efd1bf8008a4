/*
 * Projects world points into the viewport and tests boxes against the six planes of the view.
 * WorldPlanes builds the planes from the lens values and the camera's pose, and Meets needs only
 * those planes, so one set can serve many boxes until the view changes.
 */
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
    // A point level with the camera has no projection, so it gets the centre and depth 0 instead
    // of a division by zero.
    if (depth == 0.0f)
        return {0.5f, 0.5f, 0.0f};
    // Behind the camera the negative depth mirrors x and y, so a point there can still land
    // between 0 and 1; check z as well.
    float x = local.x / (depth * halfHeight * aspect);
    float y = local.y / (depth * halfHeight);
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, depth};
}

ViewVolume::Planes ViewVolume::WorldPlanes() const
{
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The side planes pass through the camera, hence their offset of 0. At 90 degrees and aspect
    // 1, halfWidth is 1 and the point (-1, 0, 1) lies exactly on the left one.
    float halfWidth = halfHeight * aspect;
    // In the camera's frame first, then turned and moved to where the camera stands.
    const std::array<Planes::Plane, 6> local = {{
        {Vector3(0, 0, 1), -nearClip},
        {Vector3(0, 0, -1), farClip},
        {Vector3(1, 0, halfWidth).normalized(), 0},
        {Vector3(-1, 0, halfWidth).normalized(), 0},
        {Vector3(0, 1, halfHeight).normalized(), 0},
        {Vector3(0, -1, halfHeight).normalized(), 0},
    }};
    Planes out;
    for (std::size_t i = 0; i < local.size(); ++i)
    {
        const Vector3 normal = rotation * local[i].normal;
        // The offset takes up the camera's position: unrotated at z = 10 with nearClip 0.3, the
        // near plane gets -10.3, so world z = 10.3 lies on it.
        out.planes[i] = {normal, local[i].offset - Vector3::Dot(normal, position)};
    }
    return out;
}

bool ViewVolume::Planes::Meets(const Bounds& bounds) const
{
    // The box is tested by its projected radius on each plane's normal.
    const Vector3 e = bounds.extents;
    for (const Plane& plane : planes)
    {
        const Vector3 n = plane.normal;
        // For extents (1, 2, 3) and normal (0, 0, 1) the radius is 3, so the centre may lie up to
        // 3 outside the plane before the box is out.
        const float radius = std::fabs(n.x * e.x) + std::fabs(n.y * e.y) + std::fabs(n.z * e.z);
        if (Vector3::Dot(n, bounds.center) + plane.offset < -radius)
            return false;
    }
    return true;
}

}  // namespace Engine
