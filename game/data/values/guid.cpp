/*
 * Builds a Guid from sixteen bytes, all of which the caller must supply, and prints it as
 * hyphenated text.
 */
#include "game/data/values/guid.h"

#include <cstdio>

namespace Ostrik::Data
{

Guid Guid::FromBytes(const std::uint8_t* bytes) noexcept
{
    Guid guid;
    // Shifts make the result independent of the machine's byte order: 78 56 34 12 gives
    // 0x12345678.
    guid.a = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
             static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    guid.b = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
    guid.c = static_cast<std::uint16_t>(bytes[6] | bytes[7] << 8);
    for (std::size_t i = 0; i < 8; ++i)
        guid.d[i] = bytes[8 + i];
    return guid;
}

std::string Guid::ToString() const
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", a, b, c, d[0],
                  d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
    // 32 digits and 4 hyphens make 36 characters; the terminator is left out.
    return std::string(buffer, 36);
}

}  // namespace Ostrik::Data
