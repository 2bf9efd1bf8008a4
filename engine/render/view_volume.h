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

    // The six planes in world space, normals pointing inwards: worked out once for many boxes.
    struct Planes
    {
        struct Plane
        {
            Vector3 normal;
            float offset = 0.0f;  // inside when Dot(normal, p) + offset >= 0
        };
        std::array<Plane, 6> planes{};

        // True when the world box meets the space between the planes (a box wholly outside one
        // plane is out; one across a corner of the view may still count as in).
        bool Meets(const Bounds& bounds) const;
    };
    Planes WorldPlanes() const;

    // True when the box meets the space between the six planes.
    bool Intersects(const Bounds& bounds) const { return WorldPlanes().Meets(bounds); }
};

}  // namespace Engine
