#pragma once

namespace Engine
{

class World;

// The size of the picture in pixels. Headless it is whatever the driver sets.
class Screen
{
public:
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1080;

    static Screen& Of(World& world);

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    // Sizes below one pixel are raised to one.
    void SetResolution(int width, int height);

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
};

}  // namespace Engine
