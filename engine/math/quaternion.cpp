/*
 * Builds, blends, compares and decomposes rotations held as quaternions. AngleAxis, FromBasis and
 * the half-way formula in FromToRotation turn geometry into quaternions, and Euler and
 * LookRotation are built from them. The blends end in Normalize, so rounding does not turn a
 * rotation into one that also scales. In a product the right operand acts first, an order that
 * Euler and eulerAngles both depend on.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine
{

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    // The rightmost factor acts first, so this order gives z, then x, then y. eulerAngles takes
    // apart exactly this product, so the two must change together.
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f)
        return identity();
    // A quaternion stores the half angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace
{
// Rotation from an orthonormal basis given as its columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, which is four times one component of q. Taking w for a positive
    // trace, else the component of the largest diagonal entry, keeps s well away from zero; a half
    // turn has w = 0 and could not use the first branch.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return identity();
    // `upwards` need not be unit length or perpendicular to f, since only its part across f
    // affects the result.
    const Vector3 r = Vector3::Cross(upwards, f).normalized();
    if (r.sqrMagnitude() == 0.0f)
        return FromToRotation(Vector3::forward(), f);  // forward parallel to up: any roll will do
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f)
        return identity();
    const float d = Vector3::Dot(a, b);
    // For nearly opposite directions the cross product and 1 + d both fade to zero and leave no
    // axis, so any perpendicular serves for the half turn. Crossing with right fails when a lies
    // along right, hence the second try with up.
    if (d < -0.999999f)
    {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-10f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This vector is parallel to the half-angle quaternion, so normalising it is enough. At 90
    // degrees it is a unit axis with w = 1, which scales to 0.707 each.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // Min prevents overshoot: 90 degrees apart with a limit of 30 gives t = 1/3. The zero test
    // above keeps the division defined.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation, so flipping b selects the shorter arc.
    if (cosTheta < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Close to zero angle sinTheta would be a tiny divisor, and a straight blend is practically
    // the same curve.
    if (cosTheta > 0.9995f)
    {
        return Normalize(
            {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f)
        b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The dot product is the cosine of half the angle, hence the doubling. The cap keeps rounding
    // from handing acos a value above 1, and the cutoff reports anything below about 0.16 degrees
    // as 0.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon * 8.0f)
        return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

namespace
{
float Wrap360(float degrees)
{
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below. A tiny negative
    // value plus 360 can round to 360 itself, which the last line turns into 0.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const
{
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float r02 = 2.0f * (x * z + y * w);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r10 = 2.0f * (x * y + z * w);
    const float r11 = 1.0f - 2.0f * (x * x + z * z);
    const float r12 = 2.0f * (y * z - x * w);
    const float sinX = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    // Away from the poles cos x is a positive factor of both arguments, so atan2 cancels it. Near
    // them both arguments vanish, and only a combination of y and z remains measurable.
    if (std::fabs(sinX) < 0.9999f)
    {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    else
    {
        // Gimbal lock: fold the roll into yaw.
        const float r00 = 1.0f - 2.0f * (y * y + z * z);
        const float r20 = 2.0f * (x * z - y * w);
        ey = std::atan2(-r20, r00);
        ex = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    // v' = v + 2w(u x v) + 2u x (u x v)
    const Vector3 u{q.x, q.y, q.z};
    // Holds for unit q only. For 90 degrees about up and v = forward, t is (1.414, 0, 0), and the
    // sum below is (0,0,1) + (1,0,0) + (0,0,-1) = right.
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace Engine
