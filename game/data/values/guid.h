#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Ostrik::Data
{

// A 128-bit identifier: a 32-bit field, two 16-bit fields and eight bytes.
struct Guid
{
    std::uint32_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::array<std::uint8_t, 8> d{};

    // The 16-byte form: the first three fields little-endian, then the eight bytes in order.
    static Guid FromBytes(const std::uint8_t* bytes) noexcept;

    // 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
    std::string ToString() const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace Ostrik::Data
