/*
 * A plain value box stored as one corner plus a signed size; the corners, centre and far edges are
 * worked out from the four fields on each call.
 */
#pragma once

#include "engine/math/vector2.h"

namespace Engine
{

// An axis-aligned rectangle: position is its minimum corner.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_)
    {
    }
    static constexpr Rect MinMax(Vector2 min, Vector2 max)
    {
        // The corners are not sorted: (1, 2) and (5, 8) give size (4, 6), while swapped ones give
        // a negative size.
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    // Edges included; works for negative sizes too.
    constexpr bool Contains(Vector2 p) const
    {
        // Each axis is put in ascending order first: x 10 with width -4 tests 6 to 10, where the
        // raw values would match nothing.
        const float x0 = width < 0.0f ? x + width : x;
        const float y0 = height < 0.0f ? y + height : y;
        const float x1 = width < 0.0f ? x : x + width;
        const float y1 = height < 0.0f ? y : y + height;
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
};

}  // namespace Engine
