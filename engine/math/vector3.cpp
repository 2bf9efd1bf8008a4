/*
 * Implements the Vector3 operations that need roots, trigonometry or quaternions. Slerp works out
 * how far to turn and stretch, then hands over to RotateTowards, which treats direction and length
 * separately and turns the direction with a Quaternion. Vectors too short to have a direction fall
 * back to straight-line movement.
 */
#include "engine/math/vector3.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace Engine
{

float Vector3::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const
{
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float angle = Angle(from, to);
    // Only the sign of the dot product matters, so axis need not be unit length. Forward to right
    // about up is +90; a result perpendicular to axis counts as positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    const float angle = Angle(a, b) * Mathf::Deg2Rad;
    // From (1, 0, 0) to (0, 0, 3) at t = 0.5 this turns 45 of the 90 degrees and adds half of the
    // length difference, giving length 2.
    return RotateTowards(a, b, angle * t, std::fabs(lengthB - lengthA) * t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 delta = target - current;
    const float sqr = delta.sqrMagnitude();
    // The sign test is needed because squaring would make a negative step, which moves away, look
    // like a positive one.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

namespace
{
Vector3 AnyPerpendicular(Vector3 v)
{
    Vector3 axis = Vector3::Cross(v, Vector3::up());
    // v along up has no usable cross product with up, but then it is far from right.
    if (axis.sqrMagnitude() < 1e-10f)
        axis = Vector3::Cross(v, Vector3::right());
    return axis.normalized();
}
}  // namespace

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta)
{
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    // Such short vectors have no reliable direction, and dividing by their length would magnify
    // noise.
    if (currentLength <= 1e-5f || targetLength <= 1e-5f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // Within reach, the exact target direction is used, so repeated calls settle on it instead of
    // circling round it.
    if (angle <= maxRadiansDelta)
        return to * length;

    Vector3 axis = Cross(from, to);
    // Opposite directions have a zero cross product, and any perpendicular axis then gives a valid
    // half turn.
    axis = axis.sqrMagnitude() < 1e-10f ? AnyPerpendicular(from) : axis.normalized();
    // The angle is in radians here, while AngleAxis takes degrees.
    const Vector3 direction = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, axis) * from;
    return direction.normalized() * length;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength)
        return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    const float sqr = onNormal.sqrMagnitude();
    // Epsilon is the smallest positive float, so only a squared length of exactly 0 passes.
    if (sqr < Mathf::Epsilon)
        return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) is 6 /
    // 4 = 1.5 times it, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal)
{
    // A zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal)
{
    // normal must be unit length. (1, -1, 0) off up has dot -1 and becomes (1, 1, 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

}  // namespace Engine
