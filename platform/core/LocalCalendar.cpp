/*
 * Splits a moment into local date and time fields, from which the day key is formatted.
 */
#include "platform/core/LocalCalendar.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace Velto::Platform {

CalendarTime LocalCalendarOf(double unixSeconds)
{
    // A plain cast would round towards zero: -0.5 must become -1, not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm local {};
    localtime_r(&seconds, &local); // the reentrant form: no buffer shared between threads
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec };
}

std::string LocalDayKey(double unixSeconds)
{
    const CalendarTime local = LocalCalendarOf(unixSeconds);
    char day[16];
    // Zero padding makes text order match date order.
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", local.year, local.month, local.day);
    return day;
}

} // namespace Velto::Platform
