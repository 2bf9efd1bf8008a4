/*
 * Defines the 3D float vector that the quaternion code and the random point generators work with.
 * Simple arithmetic is inline and constexpr, while operations that need roots or trigonometry are
 * only declared here. It is a plain value passed by copy, so no call through these operators keeps
 * a reference to its operands. Two separate routes lead to and from Vector2: the xy plane, through
 * a constructor and xy(), and the ground plane, through the ToGround pair.
 */
#pragma once

#include <cstddef>

#include "engine/math/vector2.h"

namespace Engine
{

// Three-component float vector; left-handed, y up, z forward. Equality is approximate
// (squared distance below 1e-10), so `v == Vector3::zero()` is the "is zero" test.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Fills x and y, leaving z at 0. For a ground position use Vector2::ToGround, which puts the
    // second component in z.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed and the choice of plane stays
    // visible at the call.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const;
    // Comparing this with a squared limit avoids a root: length 5 against limit 6 is 25 < 36.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;  // zero when the length is 1e-5 or less
    void Normalize() { *this = normalized(); }
    bool IsZero() const { return sqrMagnitude() < 1e-10f; }

    // (x, z) of a ground direction; the 2D projection onto the ground plane.
    constexpr Vector2 ToGround() const { return {x, z}; }
    // Drops depth, where ToGround drops height: (1, 2, 3) gives (1, 2) here and (1, 3) there.
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        // Swapping the operands flips the sign: up x forward is right, forward x up is left.
        // Parallel vectors give zero, which LookRotation and RotateTowards test for.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    // Degrees, 0..180; 0 when the product of the lengths is below 1e-15.
    static float Angle(Vector3 from, Vector3 to);
    // Degrees in -180..180; the sign follows the side of axis on which from x to lies.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // t is not limited, so values outside 0..1 continue along the line beyond a or b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // t is clamped to 0..1. The direction turns at an even rate and the length changes evenly, so
    // the path is an arc rather than the chord that Lerp follows.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Turns `current` toward `target` by at most maxRadiansDelta, changing its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part of v along the normal, which need not be unit length.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);

    // Index 0 is x, 1 is y, and every other index is z, without a range check.
    float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // s is a copy, so v /= v.z divides all three components by the old z.
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so there any
    // differing component already makes the vectors unequal.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    // Compares with float ==, without tolerance: 0 equals -0, and a NaN component makes the result
    // false even against itself.
    friend constexpr bool ExactlyEqual(Vector3 a, Vector3 b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

}  // namespace Engine
