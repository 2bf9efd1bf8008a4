/*
 * Answers date questions from the system clock and the C library's time zone data.
 */
#include "engine/core/calendar.h"

#include <chrono>
#include <ctime>

namespace Engine
{

std::int64_t SystemCalendar::UtcNowSeconds() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemCalendar::UtcOffsetSeconds(std::int64_t utcSeconds) const
{
    const auto time = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
    {
        // An instant localtime_r cannot convert is treated as UTC, offset zero.
        return 0;
    }
    return local.tm_gmtoff;
}

}  // namespace Engine
