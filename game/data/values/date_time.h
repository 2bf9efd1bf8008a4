#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/values/time_span.h"

namespace Ostrik::Data
{

enum class DateTimeKind : int
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

// A date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00, with its kind.
class DateTime
{
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Argument errors for ticks outside 0..MaxTicks and for a kind above Local.
    DateTime(std::int64_t ticks, DateTimeKind kind);
    // Argument-out-of-range errors for parts that make no valid date or time.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              std::int64_t fractionTicks, DateTimeKind kind);

    std::int64_t Ticks() const noexcept { return _ticks; }
    DateTimeKind Kind() const noexcept { return _kind; }

    // "MM/dd/yyyy HH:mm:ss"
    std::string ToString() const;

    // Exactly "yyyy-MM-ddTHH:mm:ss.fffZ" or the round-trip form yyyy-MM-ddTHH:mm:ss.fffffff with an
    // optional Z or offset; an offset gives the local time of that instant. Else a format error.
    static DateTime ParseExact(std::string_view text);

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// A date and time with its offset from UTC.
class DateTimeOffset
{
public:
    constexpr DateTimeOffset() = default;
    // The local ticks and the offset; argument errors for an offset that is not whole minutes or lies
    // beyond 14 hours, and for a local or UTC time out of range.
    DateTimeOffset(std::int64_t localTicks, TimeSpan offset);

    std::int64_t Ticks() const noexcept { return _localTicks; }
    TimeSpan Offset() const noexcept { return _offset; }

    // The date form followed by a space and the offset as +hh:mm or -hh:mm.
    std::string ToString() const;

    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;

private:
    std::int64_t _localTicks = 0;
    TimeSpan _offset;
};

}  // namespace Ostrik::Data
