#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrik::Data
{

// A signed interval in 100-nanosecond ticks.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    constexpr std::int64_t Ticks() const noexcept { return _ticks; }

    // [-][d.]hh:mm:ss[.fffffff]
    std::string ToString() const;
    // White space and an optional minus, then whole days or [d.]hh:mm[:ss[.fffffff]].
    // A format error for other text, an overflow error for parts out of range.
    static TimeSpan Parse(std::string_view text);

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;

private:
    std::int64_t _ticks = 0;
};

}  // namespace Ostrik::Data
