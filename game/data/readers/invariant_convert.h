/*
 * Chooses a conversion at compile time from the pair of source and target types. ConvertValue
 * unpacks the alternative that a PlainValue holds and passes it to Convert, which settles text
 * targets, nulls and opaque types first and then goes by the source type. Floating-point sources
 * reach integer targets through RoundToInteger, while InvariantText parses text and formats
 * floating-point numbers. Values that do not fit an integer target end in an overflow error rather
 * than being cut off.
 */
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/exceptions.h"
#include "game/data/readers/plain_value.h"
#include "game/data/values/invariant_text.h"

// The invariant conversion of a token value to a target type: what boxes, nodes and the JSON
// text box all follow. Targets: bool, the eight integer types, float, double, Decimal, std::string.
namespace Ostrik::Data::Invariant
{

[[noreturn]] void ThrowInvalidCast(TypeCode from, TypeCode to);

// bool is integral in C++ and is taken out here, since it becomes text and numbers by rules of its
// own.
template <class T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Values that convert to text and to nothing else: Convert answers other targets with
// ThrowInvalidCast.
template <class T>
constexpr bool IsOpaque =
    std::is_same_v<T, DateTime> || std::is_same_v<T, DateTimeOffset> || std::is_same_v<T, TimeSpan> ||
    std::is_same_v<T, Guid> || std::is_same_v<T, ByteArray>;

// A null gives the empty text. A type not named in a branch needs a ToString() member, or the
// build fails.
template <class T>
std::string ToText(const T& value)
{
    if constexpr (std::is_same_v<T, std::monostate>)
        return std::string();
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (IsInteger<T>)
        return std::to_string(value);
    else if constexpr (std::is_same_v<T, float>)
        return InvariantText::FormatSingle(value);
    else if constexpr (std::is_same_v<T, double>)
        return InvariantText::FormatDouble(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, std::string_view>)
        return std::string(value);
    else if constexpr (std::is_same_v<T, ByteArray>)
        return InvariantText::BytesToText(value);
    else
        return value.ToString();
}

// Halves to even, then an overflow error outside the target's range (not-a-number included).
template <class Target>
Target RoundToInteger(double value)
{
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double rounded = std::nearbyint(value);
    constexpr double low = static_cast<double>(std::numeric_limits<Target>::min());
    // One past the maximum, because a 64-bit maximum has no exact double: it already rounds up to
    // 2^63 or 2^64, where adding 1.0 changes nothing. For a signed 32-bit target the bound is
    // 2147483648.0.
    constexpr double high = static_cast<double>(std::numeric_limits<Target>::max()) + 1.0;
    // Negated so that not-a-number, which fails both comparisons, is refused too. The test must
    // precede the cast, which is undefined for a value out of range.
    if (!(rounded >= low && rounded < high))
        InvariantText::ThrowOverflow(InvariantText::IntegerTypeName<Target>());
    return static_cast<Target>(rounded);
}

template <class Target, class Source>
Target Convert(const Source& value)
{
    // Text comes first, so a null becomes an empty string and an opaque type its own text. For the
    // other targets a null becomes the default value, such as 0 or false.
    if constexpr (std::is_same_v<Target, std::string>)
        return ToText(value);
    else if constexpr (std::is_same_v<Source, std::monostate>)
        return Target{};
    else if constexpr (IsOpaque<Source>)
        ThrowInvalidCast(TypeCodeOf<Source>(), TypeCodeOf<Target>());
    else if constexpr (std::is_same_v<Source, bool>)
    {
        if constexpr (std::is_same_v<Target, bool>)
            return value;
        else if constexpr (std::is_same_v<Target, Decimal>)
            return Decimal::FromInt64(value ? 1 : 0);
        else
            return static_cast<Target>(value ? 1 : 0);
    }
    else if constexpr (IsInteger<Source>)
    {
        if constexpr (std::is_same_v<Target, bool>)
            return value != 0;
        else if constexpr (IsInteger<Target>)
        {
            // in_range compares by value across signedness: -1 is refused for an unsigned target
            // instead of wrapping, and 300 is refused for an 8-bit one.
            if (!std::in_range<Target>(value))
                InvariantText::ThrowOverflow(InvariantText::IntegerTypeName<Target>());
            return static_cast<Target>(value);
        }
        else if constexpr (std::is_floating_point_v<Target>)
            return static_cast<Target>(value);
        else if constexpr (std::is_signed_v<Source>)
            return Decimal::FromInt64(value);
        else
            return Decimal::FromUInt64(value);
    }
    else if constexpr (std::is_floating_point_v<Source>)
    {
        // Not-a-number differs from zero and so gives true.
        if constexpr (std::is_same_v<Target, bool>)
            return value != 0;
        else if constexpr (IsInteger<Target>)
            return RoundToInteger<Target>(static_cast<double>(value));
        else if constexpr (std::is_floating_point_v<Target>)
            return static_cast<Target>(value);
        else
            return Decimal::FromDouble(static_cast<double>(value), std::is_same_v<Source, float> ? 7 : 15);
    }
    else if constexpr (std::is_same_v<Source, Decimal>)
    {
        if constexpr (std::is_same_v<Target, bool>)
            return !value.IsZero();
        else if constexpr (IsInteger<Target>)
        {
            // A separate sign beside a 64-bit magnitude has room for both the lowest int64 and the
            // highest uint64. A false result is reported as an overflow of the target.
            bool negative = false;
            std::uint64_t magnitude = 0;
            if (!value.RoundToInteger(negative, magnitude))
                InvariantText::ThrowOverflow(InvariantText::IntegerTypeName<Target>());
            return InvariantText::FromSignMagnitude<Target>(negative, magnitude);
        }
        else if constexpr (std::is_floating_point_v<Target>)
            return static_cast<Target>(value.ToDouble());
        else
            return value;
    }
    else
    {
        // Only text is left here; a new value type without a branch above stops the build instead
        // of being parsed.
        static_assert(std::is_same_v<Source, std::string> || std::is_same_v<Source, std::string_view>);
        if constexpr (std::is_same_v<Target, bool>)
            return InvariantText::ParseBoolean(value);
        else if constexpr (IsInteger<Target>)
            return InvariantText::ParseInteger<Target>(value);
        else if constexpr (std::is_same_v<Target, float>)
            return InvariantText::ParseSingle(value);
        else if constexpr (std::is_same_v<Target, double>)
            return InvariantText::ParseDouble(value);
        else
            return InvariantText::ParseDecimal(value);
    }
}

// std::visit instantiates Convert for every alternative of PlainValue, so a type added there needs
// a rule for each target in use.
template <class Target>
Target ConvertValue(const PlainValue& value)
{
    return std::visit([](const auto& held) { return Convert<Target>(held); }, value);
}

}  // namespace Ostrik::Data::Invariant
