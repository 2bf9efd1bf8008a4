/*
 * Limits a vector's length to 1 and turns vectors by angles in degrees, which are converted to
 * radians for the sine and cosine.
 */
#include "game/core/shared/vector_extensions.h"

#include <algorithm>
#include <cmath>

namespace Ostrik
{

namespace
{
constexpr float DegreesToRadians = 0.017453292f;
}

Engine::Vector2 VectorExtensions::Clamp01(Engine::Vector2 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 0.00001f)
    {
        // (3, 4) has length 5 and scale 0.2, giving (0.6, 0.8); at length 0.5 the scale is 1.
        const float scale = std::min(length, 1.0f) / length;
        return {v.x * scale, v.y * scale};
    }
    return {};
}

Engine::Vector3 VectorExtensions::Rotate(Engine::Vector3 v, float angle)
{
    const float a = angle * DegreesToRadians;
    return {v.x * std::cos(a) - v.z * std::sin(a), 0.0f, v.x * std::sin(a) + v.z * std::cos(a)};
}

Engine::Vector2 VectorExtensions::Rotate(Engine::Vector2 v, float degrees)
{
    const float a = degrees * DegreesToRadians;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace Ostrik
