/*
 * Parses hex colours, blends them and compares them with a tolerance. Parsing collects its digits
 * in a local buffer and assigns the result only once all of them have proved valid.
 */
#include "engine/math/color.h"

#include <cstring>

#include "engine/math/mathf.h"

namespace Engine
{

namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::TryParseHtmlString(const char* text, Color& out)
{
    if (text == nullptr)
        return false;
    if (*text == '#')
        ++text;
    const std::size_t length = std::strlen(text);
    if (length != 6 && length != 8)
        return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < length / 2; ++i)
    {
        const int hi = HexDigit(text[2 * i]);
        const int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

Color Color::Lerp(Color x, Color y, float t)
{
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color x, Color y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool operator==(Color x, Color y)
{
    const Color d = x - y;
    // Squared distance over all four channels, so colours closer than about 1e-5 are equal. This
    // is not transitive, which rules it out for hashing or grouping.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace Engine
