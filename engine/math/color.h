/*
 * A small RGBA value type with named constants, byte conversion and component-wise arithmetic.
 * Nothing here clamps, so results of the operators may leave 0..1, and they treat alpha like the
 * other channels.
 */
#pragma once

#include <cstdint>

namespace Engine
{

// Linear RGBA colour, components nominally 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is therefore opaque black, equal to black() and not to clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Matches bytes 255, 235, 4, so it differs from a plain mix of full red and green.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // From 0..255 components.
    static constexpr Color FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255)
    {
        // Dividing by 255 maps 255 to exactly 1 and 128 to about 0.502; no gamma conversion takes
        // place.
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false leaves `out` untouched.
    static bool TryParseHtmlString(const char* text, Color& out);

    static Color Lerp(Color x, Color y, float t);
    // Extrapolates when t lies outside 0..1: black to white at 1.5 gives 1.5 in red, green and
    // blue.
    static Color LerpUnclamped(Color x, Color y, float t);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Alpha is summed too: two opaque colours add up to an alpha of 2.
    friend constexpr Color operator+(Color x, Color y)
    {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y)
    {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha as well, so white() * 0.5f is half transparent; WithAlpha can restore the alpha
    // afterwards.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    friend bool operator==(Color x, Color y);
    friend bool operator!=(Color x, Color y) { return !(x == y); }
};

}  // namespace Engine
