/*
 * Defines the one variant that can own a token's value after the reader has moved on, and maps
 * types to their TypeCode. TypeCodeOf answers for a type known at compile time, while TypeOf looks
 * at what a variant holds at run time and hands that type to TypeCodeOf, so the two can't
 * disagree.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/math/decimal.h"
#include "game/data/readers/reader_token.h"
#include "game/data/values/date_time.h"
#include "game/data/values/guid.h"
#include "game/data/values/time_span.h"

namespace Ostrik::Data
{

using ByteArray = std::vector<std::uint8_t>;
using Engine::Decimal;

// A token value as a plain value, owned by whoever holds it (what `AsObject` hands out).
using PlainValue =
    std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                 double, Decimal, std::string, DateTime, DateTimeOffset, TimeSpan, Guid, ByteArray>;

// T must match exactly: a const or reference type matches no branch and stops the build. The 8-
// and 16-bit integers and string_view have codes here although PlainValue has no alternative for
// them.
template <class T>
constexpr TypeCode TypeCodeOf() noexcept
{
    if constexpr (std::is_same_v<T, std::monostate>)
        return TypeCode::Void;
    else if constexpr (std::is_same_v<T, bool>)
        return TypeCode::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return TypeCode::Byte;
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return TypeCode::SByte;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return TypeCode::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return TypeCode::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return TypeCode::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return TypeCode::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return TypeCode::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return TypeCode::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return TypeCode::Single;
    else if constexpr (std::is_same_v<T, double>)
        return TypeCode::Double;
    else if constexpr (std::is_same_v<T, Decimal>)
        return TypeCode::Decimal;
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
        return TypeCode::String;
    else if constexpr (std::is_same_v<T, DateTime>)
        return TypeCode::DateTime;
    else if constexpr (std::is_same_v<T, DateTimeOffset>)
        return TypeCode::DateTimeOffset;
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return TypeCode::TimeSpan;
    else if constexpr (std::is_same_v<T, Guid>)
        return TypeCode::Guid;
    else
    {
        // Depends on T, so it fires only when an unlisted type reaches this branch. A new
        // PlainValue alternative therefore needs its own branch above before TypeOf compiles.
        static_assert(std::is_same_v<T, ByteArray>, "not a token value type");
        return TypeCode::ByteArray;
    }
}

// An empty value (monostate) gives Void.
inline TypeCode TypeOf(const PlainValue& value) noexcept
{
    // The visitor receives a const reference, and decay strips both so that TypeCodeOf sees the
    // bare type.
    return std::visit([](const auto& held) { return TypeCodeOf<std::decay_t<decltype(held)>>(); }, value);
}

}  // namespace Ostrik::Data
