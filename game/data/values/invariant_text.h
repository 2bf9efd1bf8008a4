#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/exceptions.h"
#include "engine/math/decimal.h"

// Culture-independent text rules of game-data values: '.' as the decimal point, ',' as the
// thousands separator, "Infinity" and "NaN" as the special floating-point names.
namespace Ostrik::Data::InvariantText
{

constexpr bool IsNumberWhiteSpace(char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberWhiteSpace(std::string_view text) noexcept;

[[noreturn]] void ThrowFormat();
[[noreturn]] void ThrowOverflow(std::string_view typeName);

template <class T>
std::string_view IntegerTypeName()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "Byte";
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return "SByte";
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "UInt32";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "Int64";
    else
        return "UInt64";
}

// A number text split into its parts; `digits` holds integer and fraction digits without separators.
struct NumberScan
{
    bool valid = false;
    bool negative = false;
    std::string digits;
    std::size_t integerDigits = 0;
    std::int64_t exponent = 0;
};

NumberScan ScanNumber(std::string_view text, bool allowExponent, bool allowTrailingSign);

// "01-AB-FF": each byte as two upper-case hex digits, joined by '-'.
std::string BytesToText(std::span<const std::uint8_t> bytes);

// Digits with ',' separators and one '.', a sign before or after, no exponent.
Engine::Decimal ParseDecimal(std::string_view text);

// Sign and magnitude of an integer text: white space, an optional sign, digits, white space.
// False when the magnitude does not fit in 64 bits; a format error for anything else.
bool ParseIntegerParts(std::string_view text, bool& negative, std::uint64_t& magnitude);

template <class T>
T FromSignMagnitude(bool negative, std::uint64_t magnitude)
{
    if (negative)
    {
        if constexpr (std::is_unsigned_v<T>)
        {
            if (magnitude != 0)
                ThrowOverflow(IntegerTypeName<T>());
            return 0;
        }
        else
        {
            const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
            if (magnitude > limit)
                ThrowOverflow(IntegerTypeName<T>());
            return static_cast<T>(0 - static_cast<std::int64_t>(magnitude - 1) - 1);
        }
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        ThrowOverflow(IntegerTypeName<T>());
    return static_cast<T>(magnitude);
}

template <class T>
T ParseInteger(std::string_view text)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseIntegerParts(text, negative, magnitude))
        ThrowOverflow(IntegerTypeName<T>());
    return FromSignMagnitude<T>(negative, magnitude);
}

// "True" or "False" in any case, white space and NUL trimmed; else a format error.
bool ParseBoolean(std::string_view text);

double ParseDouble(std::string_view text);
float ParseSingle(std::string_view text);

// Shortest text that reads back to the same value; exponent form for very large or small values.
std::string FormatDouble(double value);
std::string FormatSingle(float value);

}  // namespace Ostrik::Data::InvariantText
