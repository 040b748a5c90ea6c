#pragma once
// Conversions between calendar time and Unix time, and the current calendar time of the game
// (from the engine's clock, see WallClock). Calendar times are UTC.

#include <chrono>

namespace Velto::Utils {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

class TimeHelper {
public:
    // 1970-01-01 00:00:00 UTC.
    static constexpr DateTime dtEpoch {};

    // The epoch plus the seconds; values beyond about 290,000 years either way are clamped there.
    static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
    // Seconds from the epoch, with fractions.
    static double DateTimeToUnixTimeStamp(DateTime dateTime);

    // The game's calendar time now.
    static DateTime UtcNow();
    static double UtcNowUnixTimeStamp();
};

} // namespace Velto::Utils
