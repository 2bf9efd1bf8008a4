#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/bounds.h"

#include <array>

namespace Engine
{

// A perspective camera's view: placed by position and rotation, looking along its local +z.
struct ViewVolume
{
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // (0, 0) bottom left to (1, 1) top right; z is the distance in front of the camera
    // (negative behind it).
    Vector3 WorldToViewport(Vector3 world) const;

    // True when the box meets the space between the six planes.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace Engine
