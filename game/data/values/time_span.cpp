/*
 * Turns tick intervals into text and back with fixed separators. ToString splits the magnitude
 * into days, time of day and fraction and puts the sign in front. Parse moves one position through
 * the trimmed text with ReadNumber, tells days from hours by the character after the first number,
 * and checks ranges before it adds the parts up. Text of the wrong shape ends in a format error,
 * numbers that are too large in an overflow error.
 */
#include "game/data/values/time_span.h"

#include <cstdio>

#include "engine/core/exceptions.h"
#include "game/data/values/invariant_text.h"

namespace Ostrik::Data
{
namespace
{
[[noreturn]] void ThrowBadFormat()
{
    throw Engine::FormatException("String was not recognized as a valid TimeSpan.");
}

[[noreturn]] void ThrowTooLong()
{
    throw Engine::OverflowException(
        "The TimeSpan string could not be parsed because at least one of the numeric "
        "components is out of range or contains too many digits.");
}

// Reads digits at `at`; false when there are none.
bool ReadNumber(std::string_view text, std::size_t& at, std::int64_t& value, int& digits)
{
    value = 0;
    digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
    {
        // The value stops growing here while digits are still consumed and counted, so a very long
        // number cannot overflow. What is kept is still far above the limits Parse sets for days,
        // hours, minutes and seconds, so it is refused there.
        if (value < 100'000'000'000LL)
            value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return digits > 0;
}
}  // namespace

std::string TimeSpan::ToString() const
{
    const bool negative = _ticks < 0;
    // Magnitude in unsigned so the most negative value does not overflow.
    const std::uint64_t ticks =
        negative ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = ticks / TicksPerDay;
    // For 90'061 seconds: 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1 second, written
    // "1.01:01:01".
    const auto hours = static_cast<unsigned>(ticks / TicksPerHour % 24);
    const auto minutes = static_cast<unsigned>(ticks / TicksPerMinute % 60);
    const auto seconds = static_cast<unsigned>(ticks / TicksPerSecond % 60);
    const auto fraction = static_cast<unsigned>(ticks % TicksPerSecond);
    char buffer[64];
    int length = 0;
    // The minus belongs to whichever part comes first, so one negative tick reads
    // "-00:00:00.0000001".
    if (days != 0)
        length = std::snprintf(buffer, sizeof buffer, "%s%llu.", negative ? "-" : "",
                               static_cast<unsigned long long>(days));
    else if (negative)
        length = std::snprintf(buffer, sizeof buffer, "-");
    length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                            "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction != 0)
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), ".%07u",
                                fraction);
    return std::string(buffer, static_cast<std::size_t>(length));
}

TimeSpan TimeSpan::Parse(std::string_view text)
{
    const std::string_view body = InvariantText::TrimNumberWhiteSpace(text);
    std::size_t at = 0;
    const bool negative = at < body.size() && body[at] == '-';
    if (negative)
        ++at;
    std::int64_t first = 0;
    int digits = 0;
    if (!ReadNumber(body, at, first, digits))
        ThrowBadFormat();

    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    // A lone number counts days, while one followed by ':' counts hours: "5" is five days, "5:30"
    // five and a half hours.
    if (at == body.size())
        days = first;
    else
    {
        if (body[at] == '.')
        {
            days = first;
            ++at;
            if (!ReadNumber(body, at, hours, digits))
                ThrowBadFormat();
        }
        else
            hours = first;
        if (at >= body.size() || body[at] != ':')
            ThrowBadFormat();
        ++at;
        if (!ReadNumber(body, at, minutes, digits))
            ThrowBadFormat();
        if (at < body.size() && body[at] == ':')
        {
            ++at;
            if (!ReadNumber(body, at, seconds, digits))
                ThrowBadFormat();
            if (at < body.size() && body[at] == '.')
            {
                ++at;
                if (!ReadNumber(body, at, fraction, digits))
                    ThrowBadFormat();
                if (digits > 7)
                    ThrowTooLong();
                // Scales the digits to ticks: ".5" has one digit, so six rounds make 5'000'000
                // ticks, half a second.
                for (int i = digits; i < 7; ++i)
                    fraction *= 10;
            }
        }
        if (at != body.size())
            ThrowBadFormat();
        if (hours > 23 || minutes > 59 || seconds > 59)
            ThrowTooLong();
    }
    constexpr std::int64_t MaxDays = INT64_MAX / TicksPerDay;
    if (days > MaxDays)
        ThrowTooLong();
    const std::int64_t rest =
        hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
    // MaxDays is 10'675'199, so the product fits. On that last day only 02:48:05.4775807 is left,
    // which this test enforces without overflowing itself.
    if (days * TicksPerDay > INT64_MAX - rest)
        ThrowTooLong();
    const std::int64_t ticks = days * TicksPerDay + rest;
    return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace Ostrik::Data
