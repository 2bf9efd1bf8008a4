#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

// An exact decimal number, as stores report prices and game data stores amounts: a 96-bit magnitude, a
// sign and a scale of 0 to 28 (value = magnitude / 10^scale). The scale is kept, so a price of "1.50"
// prints as 1.50; equality compares values.
class Decimal
{
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    // units / 10^scale; ArgumentOutOfRangeException for a scale outside 0 to 28.
    Decimal(std::int64_t units, int scale);

    // The four words of the binary form; flags hold the sign in bit 31 and the scale in bits 16-23.
    static Decimal FromBits(std::int32_t lo, std::int32_t mid, std::int32_t hi, std::int32_t flags);
    static Decimal FromInt64(std::int64_t value) noexcept;
    static Decimal FromUInt64(std::uint64_t value) noexcept;
    // Rounded to the given number of significant digits; an overflow error when not finite or too large.
    static Decimal FromDouble(double value, int significantDigits);
    // Plain digits ('0'-'9') of which the first `integerDigits` are the integer part. Fraction digits past
    // what fits are rounded off, halves to even; an integer part that does not fit is an overflow error.
    static Decimal FromDigits(bool negative, std::string_view digits, std::size_t integerDigits);
    // Digits with an optional leading sign and one '.'; FormatException for anything else,
    // OverflowException when the integer part does not fit.
    static Decimal Parse(std::string_view text);

    std::array<std::int32_t, 4> GetBits() const noexcept;
    bool IsNegative() const noexcept { return (_flags & SignMask) != 0; }
    int Scale() const noexcept { return static_cast<int>((_flags >> 16) & 0xFF); }
    bool IsZero() const noexcept { return _lo == 0 && _mid == 0 && _hi == 0; }

    double ToDouble() const noexcept;
    // Rounds to an integer, halves to even. False when the magnitude does not fit in 64 bits.
    bool RoundToInteger(bool& negative, std::uint64_t& magnitude) const noexcept;

    std::string ToString() const;

    // Numeric equality: 1.5 equals 1.50.
    friend bool operator==(const Decimal& left, const Decimal& right) noexcept;

private:
    static constexpr std::uint32_t SignMask = 0x80000000u;

    std::uint32_t _lo = 0;
    std::uint32_t _mid = 0;
    std::uint32_t _hi = 0;
    std::uint32_t _flags = 0;
};

}  // namespace Engine
