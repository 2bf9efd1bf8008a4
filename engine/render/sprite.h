#pragma once

#include "engine/math/vector2.h"

#include <memory>
#include <string>

namespace Engine
{

// A picture from content, known by its asset address.
struct Sprite
{
    std::string address;
    Vector2 pixelSize{100.0f, 100.0f};
    float pixelsPerUnit = 100.0f;

    // Size in world units.
    Vector2 size() const { return pixelSize / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
