#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Ostrik
{

class VectorExtensions
{
public:
    // A stick or map direction on the ground plane: (x, 0, y).
    static Engine::Vector3 ToVector3(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    // The direction kept, the length limited to 1; a near-zero vector gives zero.
    static Engine::Vector2 Clamp01(Engine::Vector2 v);
    // Turned about the vertical axis by `angle` degrees; the result lies on the ground plane.
    static Engine::Vector3 Rotate(Engine::Vector3 v, float angle);
    // Turned counter-clockwise by `degrees`.
    static Engine::Vector2 Rotate(Engine::Vector2 v, float degrees);
};

}  // namespace Ostrik
