/*
 * Converts between calendar dates and ticks counted from 0001-01-01, and reads and prints those
 * dates as fixed-width text. Parsing and building from parts both go through a day number relative
 * to 1970, shifted by EpochDay to the tick origin; printing makes the same trip backwards. Text is
 * read by position, so its length is settled before any character is looked at. Malformed text
 * ends in a format exception, while bad numeric arguments end in argument exceptions from the
 * constructors and FromParts. The only outside input is the machine's time zone, used for text
 * that carries a numeric offset.
 */
#include "game/data/values/date_time.h"

#include <cstdio>
#include <ctime>

#include "engine/core/exceptions.h"

namespace Ostrik::Data
{
namespace
{
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept
{
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the very end of the counted year. For 1970-01-01, y becomes 1969.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down;
    // yoe then stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // (153 * m + 2) / 5 gives the days before a month counted from March, following the 31 and 30
    // day pattern without a table. January is 10, giving 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to
    // 1970-01-01. For the latter, 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil, again in years that start in March.
constexpr Civil CivilFromDays(std::int64_t z) noexcept
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next. For day 0, doe is 135080 and yoe is 134991 / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Months 1 and 2 belong to the following calendar year, undoing the shift made on the way in:
    // 1969 becomes 1970 for January.
    return {y + (m <= 2), m, d};
}

// Evaluates to -719162; subtracting it turns a 1970-based day into one where 0001-01-01 is day 0.
constexpr std::int64_t EpochDay = DaysFromCivil(1, 1, 1);

bool IsLeap(int year) noexcept
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be within 1 to 12, since it indexes the table directly; callers test it
// earlier in the same condition.
int DaysInMonth(int year, int month) noexcept
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : Days[month - 1];
}

// Prints MM/dd/yyyy HH:mm:ss and drops any fraction of a second. Ticks must not be negative,
// because / and % would then round toward zero and give negative time parts.
std::string FormatTicks(std::int64_t ticks)
{
    const std::int64_t days = ticks / TimeSpan::TicksPerDay;
    const Civil date = CivilFromDays(days + EpochDay);
    const std::int64_t time = ticks % TimeSpan::TicksPerDay;
    char buffer[32];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04lld %02d:%02d:%02d", date.month, date.day,
                      static_cast<long long>(date.year), static_cast<int>(time / TimeSpan::TicksPerHour),
                      static_cast<int>(time / TimeSpan::TicksPerMinute % 60),
                      static_cast<int>(time / TimeSpan::TicksPerSecond % 60));
    return std::string(buffer, static_cast<std::size_t>(length));
}

[[noreturn]] void ThrowNotDate()
{
    throw Engine::FormatException("String was not recognized as a valid DateTime.");
}

// Fixed-width digits at `at`; a format error for anything else.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            ThrowNotDate();
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void Expect(std::string_view text, std::size_t at, char c)
{
    if (text[at] != c)
        ThrowNotDate();
}

// yyyy-MM-ddTHH:mm:ss.<fraction digits>, as ticks; a format error for an impossible date.
std::int64_t ParseStamp(std::string_view text, std::size_t fractionDigits)
{
    Expect(text, 4, '-');
    Expect(text, 7, '-');
    Expect(text, 10, 'T');
    Expect(text, 13, ':');
    Expect(text, 16, ':');
    Expect(text, 19, '.');
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Scales a short fraction up to seven digits, which are ticks: "123" becomes 1230000.
    std::int64_t fraction = Digits(text, 20, fractionDigits);
    for (std::size_t i = fractionDigits; i < 7; ++i)
        fraction *= 10;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        ThrowNotDate();
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochDay) *
               TimeSpan::TicksPerDay +
           hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + fraction;
}

// The machine's offset from UTC at a UTC instant, in ticks.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks)
{
    // Moves the origin from year 1 to 1970, as time_t expects on this platform.
    const auto seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force at that
    // instant.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}
}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        throw Engine::ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > 2)
        throw Engine::ArgumentException("Invalid DateTimeKind value.", "kind");
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t fractionTicks, DateTimeKind kind)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw Engine::ArgumentOutOfRangeException("year",
                                                  "Year, Month, and Day parameters describe an "
                                                  "un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond)
        throw Engine::ArgumentOutOfRangeException("hour",
                                                  "Hour, Minute, and Second parameters describe an "
                                                  "un-representable DateTime.");
    // The parts are validated first, so the casts to unsigned cannot wrap.
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochDay;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks,
                    kind);
}

std::string DateTime::ToString() const
{
    return FormatTicks(_ticks);
}

DateTime DateTime::ParseExact(std::string_view text)
{
    // Each accepted layout has its own length, so length and the trailing mark choose both the
    // fraction width and the kind.
    if (text.size() == 24 && text[23] == 'Z')
        return DateTime(ParseStamp(text, 3), DateTimeKind::Utc);
    if (text.size() == 27)
        return DateTime(ParseStamp(text, 7), DateTimeKind::Unspecified);
    if (text.size() == 28 && text[27] == 'Z')
        return DateTime(ParseStamp(text, 7), DateTimeKind::Utc);
    if (text.size() == 33 && (text[27] == '+' || text[27] == '-') && text[30] == ':')
    {
        const std::int64_t stamp = ParseStamp(text, 7);
        const int hours = Digits(text, 28, 2);
        const int minutes = Digits(text, 31, 2);
        if (hours > 14 || minutes > 59 || (hours == 14 && minutes != 0))
            ThrowNotDate();
        const std::int64_t offset = (text[27] == '-' ? -1 : 1) *
                                    (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute);
        // The written offset only serves to find the instant and is not kept: 10:00 at +02:00 is
        // 08:00 UTC, which is then moved to the machine's zone.
        const std::int64_t utc = stamp - offset;
        const std::int64_t local = utc + LocalOffsetTicks(utc);
        // Tested here so that a date pushed out of range by an offset is reported as a format
        // error, not as the constructor's range error.
        if (utc < 0 || utc > MaxTicks || local < 0 || local > MaxTicks)
            ThrowNotDate();
        return DateTime(local, DateTimeKind::Local);
    }
    ThrowNotDate();
}

DateTimeOffset::DateTimeOffset(std::int64_t localTicks, TimeSpan offset)
    : _localTicks(localTicks), _offset(offset)
{
    if (offset.Ticks() % TimeSpan::TicksPerMinute != 0)
        throw Engine::ArgumentException("Offset must be specified in whole minutes.", "offset");
    if (offset.Ticks() < -14 * TimeSpan::TicksPerHour || offset.Ticks() > 14 * TimeSpan::TicksPerHour)
        throw Engine::ArgumentOutOfRangeException("offset", "Offset must be within plus or minus 14 hours.");
    if (localTicks < 0 || localTicks > DateTime::MaxTicks)
        throw Engine::ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    // Both the local and the UTC time must be representable: local tick 0 at +01:00 would lie an
    // hour before the first tick and is refused.
    const std::int64_t utc = localTicks - offset.Ticks();
    if (utc < 0 || utc > DateTime::MaxTicks)
        throw Engine::ArgumentOutOfRangeException(
            "offset",
            "The UTC time represented when the offset is applied must be between year 0 and 10,000.");
}

std::string DateTimeOffset::ToString() const
{
    const std::int64_t offset = _offset.Ticks();
    // The sign is printed separately, so hours and minutes come from the magnitude; -330 minutes
    // prints as -05:30.
    const std::int64_t magnitude = offset < 0 ? -offset : offset;
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, " %c%02d:%02d", offset < 0 ? '-' : '+',
                                     static_cast<int>(magnitude / TimeSpan::TicksPerHour),
                                     static_cast<int>(magnitude / TimeSpan::TicksPerMinute % 60));
    return FormatTicks(_localTicks) + std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace Ostrik::Data
