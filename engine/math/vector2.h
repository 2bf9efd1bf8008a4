/*
 * Defines the 2D float vector and the integer grid coordinate, with a hash so that grid
 * coordinates can key unordered containers. Both are plain values, passed by copy, and their
 * arithmetic is inline. Float vectors compare with a tolerance while grid coordinates compare
 * exactly, and for that reason only the latter suit hashing. A grid coordinate converts implicitly
 * to a float vector, but not the other way round.
 */
#pragma once

#include <cstddef>
#include <functional>

namespace Engine
{

// A declaration is enough for the return type of ToGround. Including vector3.h here would be
// circular, because that header needs the complete Vector2.
struct Vector3;

// Two-component float vector. Equality is approximate: vectors closer than 1e-5 compare equal,
// the way content and gameplay code expect (a vector "is zero" when its squared length < 1e-10).
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const;  // zero when the length is 1e-5 or less
    void Normalize() { *this = normalized(); }
    // 1e-10 is 1e-5 squared, the same length threshold that normalized() uses.
    bool IsZero() const { return sqrMagnitude() < 1e-10f; }

    // The ground direction (x, 0, y).
    Vector3 ToGround() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static float Angle(Vector2 from, Vector2 to);        // degrees, 0..180
    static float SignedAngle(Vector2 from, Vector2 to);  // degrees, counter-clockwise positive
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1). The length is unchanged.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    // Index 0 is x and every other index is y; there is no range check.
    float& operator[](std::size_t i) { return i == 0 ? x : y; }
    float operator[](std::size_t i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides both components by the old x. Dividing by zero gives
    // infinities or NaN, so callers test the length first, as normalized() does.
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Closeness does not chain: x values 0, 0.8e-5 and 1.6e-5 match their neighbours, but the
    // first and last differ. Do not use it as a key comparison in a hashed container.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    // Bitwise-exact comparison, for tests and hashing.
    friend constexpr bool ExactlyEqual(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

// Integer grid coordinate.
struct Vector2Int
{
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // Computed in int, so the sum of squares must fit: (30000, 30000) gives 1.8 billion, which
    // still does.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    // Integers beyond 2^24 may be rounded, since a float has 24 significant bits.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    // The scale is an int, so a float argument is truncated on the way in: (2, 3) * 1.5f gives (2,
    // 3). Convert to Vector2 first for a fractional scale.
    friend constexpr Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
    // Exact, as hashing requires; the language derives != from it.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

}  // namespace Engine

template <>
struct std::hash<Engine::Vector2Int>
{
    std::size_t operator()(Engine::Vector2Int v) const noexcept
    {
        // Packs x into the high 32 bits and y into the low 32, so different coordinates give
        // different keys. The unsigned cast stops a negative y from sign-extending over x: (1, -1)
        // packs to 0x1FFFFFFFF.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned int>(v.y));
    }
};
