#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace Ostrik::BattleMath
{

// The battle's vector conventions: a vector is zero below a squared length of 1e-10; the angle
// between two vectors is 0 when the product of their lengths is below 1e-15.
inline bool IsZero(Engine::Vector3 v)
{
    return v.sqrMagnitude() < 1e-10f;
}

// Degrees.
inline float Angle(Engine::Vector3 a, Engine::Vector3 b)
{
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths < 1e-15f)
        return 0.0f;
    return std::acos(std::clamp(Engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
}

}  // namespace Ostrik::BattleMath
