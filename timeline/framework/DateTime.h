#pragma once
// A moment of the device's local clock as six numbers, as the offline record stores it. The
// all-zero value means no time was ever stored. The totals count a year as 365 days and every
// month as 30, so they are approximate across month ends (the 28th to the 1st is 3 days).

#include "timeline/framework/Json.h"

#include <cstdint>

namespace Ovo {

struct DateTime {
    std::int32_t Year { 0 };
    std::int32_t Month { 0 };
    std::int32_t Day { 0 };
    std::int32_t Hour { 0 };
    std::int32_t Minute { 0 };
    std::int32_t Second { 0 };
    OVO_FIELDS(Year, Month, Day, Hour, Minute, Second)

    bool operator==(const DateTime&) const = default;

    double TotalSeconds() const { return Year * 31536000.0 + Month * 2592000.0 + Day * 86400.0 + Hour * 3600.0 + Minute * 60.0 + Second; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHour() const { return TotalSeconds() / 3600; }
};

} // namespace Ovo
