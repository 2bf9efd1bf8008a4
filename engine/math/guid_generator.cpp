#include "engine/math/guid_generator.h"

namespace Engine
{

std::array<std::uint8_t, 16> NewGuidBytes(Random& random)
{
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4)
    {
        const std::uint32_t draw = random.NextUInt();
        for (std::size_t k = 0; k < 4; ++k)
        {
            bytes[i + k] = static_cast<std::uint8_t>(draw >> (8 * k));
        }
    }
    // The version sits in the high nibble of the third field (little-endian: byte 7), the variant
    // in the top bits of the first of the last eight bytes.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

}  // namespace Engine
