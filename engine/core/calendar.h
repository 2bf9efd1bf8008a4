#pragma once

#include <cstdint>

namespace Engine
{

// Wall-clock date and time: seconds since the Unix epoch and the local time zone's offset.
// Day counters and install dates read it; frame timing never does (that is Clock).
class Calendar
{
public:
    virtual ~Calendar() = default;
    virtual std::int64_t UtcNowSeconds() const = 0;
    // Local time minus UTC at that instant, in seconds (daylight saving included).
    virtual std::int64_t UtcOffsetSeconds(std::int64_t utcSeconds) const = 0;
};

// The machine's clock and time zone.
class SystemCalendar final : public Calendar
{
public:
    std::int64_t UtcNowSeconds() const override;
    std::int64_t UtcOffsetSeconds(std::int64_t utcSeconds) const override;
};

// A date that moves only when told to, in a zone with a fixed offset: tests and replays.
class FixedCalendar final : public Calendar
{
public:
    explicit FixedCalendar(std::int64_t utcSeconds = 0, std::int64_t offsetSeconds = 0)
        : _now(utcSeconds), _offset(offsetSeconds)
    {
    }
    std::int64_t UtcNowSeconds() const override { return _now; }
    std::int64_t UtcOffsetSeconds(std::int64_t) const override { return _offset; }
    void SetNow(std::int64_t utcSeconds) { _now = utcSeconds; }
    void Advance(std::int64_t seconds) { _now += seconds; }
    void SetOffset(std::int64_t seconds) { _offset = seconds; }

private:
    std::int64_t _now;
    std::int64_t _offset;
};

}  // namespace Engine
