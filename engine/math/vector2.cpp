/*
 * Implements the Vector2 operations that need a square root, trigonometry, Mathf or the full
 * Vector3 type. Lengths are compared as squares where possible, so the root is taken only when a
 * vector must be rescaled.
 */
#include "engine/math/vector2.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace Engine
{

float Vector2::magnitude() const
{
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const
{
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

Vector3 Vector2::ToGround() const
{
    // The 2D y becomes the ground's z, and height is 0.
    return {x, 0.0f, y};
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    // This is the z of the 3D cross product: right to up is +90, up to right is -90. Exactly
    // opposite vectors give +180.
    const float sign = from.x * to.y - from.y * to.x >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    const Vector2 delta = target - current;
    const float sqr = delta.sqrMagnitude();
    // Squaring hides the sign, so a negative step is tested separately; it moves away from the
    // target. From (0, 0) to (3, 4) with step 2, 25 > 4, so the result is (1.2, 1.6).
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength)
{
    const float sqr = v.sqrMagnitude();
    // (3, 4) with maxLength 2.5 becomes (1.5, 2).
    if (sqr > maxLength * maxLength)
        return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(Vector2 a, Vector2 b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

float Vector2Int::magnitude() const
{
    return std::sqrt(static_cast<float>(sqrMagnitude()));
}

}  // namespace Engine
