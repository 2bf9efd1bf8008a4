#pragma once

#include <cmath>
#include <limits>

namespace Engine
{

// Scalar helpers in single precision. Angles are in degrees unless a name says radians.
struct Mathf
{
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Smallest positive float (denormal), as in the engine the content was authored for.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);

    // Shortest signed difference target - current, in -180..180.
    static float DeltaAngle(float current, float target);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);

    static bool Approximately(float a, float b);

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4); never std::round.
    static float RoundHalfEven(float value) { return std::nearbyint(value); }
    static double RoundHalfEven(double value) { return std::nearbyint(value); }
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
    static float Round(float value) { return RoundHalfEven(value); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static float Ceil(float value) { return std::ceil(value); }
    static float Floor(float value) { return std::floor(value); }

    // Two-dimensional Perlin noise, roughly in 0..1; the same for the same input on every run.
    static float PerlinNoise(float x, float y);
};

}  // namespace Engine
