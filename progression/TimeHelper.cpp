#include "progression/TimeHelper.h"

#include "platform/engine/WallClock.h"

#include <cmath>
#include <limits>

namespace Velto::Utils {

DateTime TimeHelper::UnixTimeStampToDateTime(double unixTimeStamp)
{
    // Stored times come from files; a wild value must not overflow the conversion.
    constexpr double LIMIT = 9.0e12; // seconds, well inside the microsecond range of a 64-bit count
    if (std::isnan(unixTimeStamp))
        unixTimeStamp = 0;
    const double clamped = std::fmax(-LIMIT, std::fmin(LIMIT, unixTimeStamp));
    return dtEpoch + std::chrono::microseconds(static_cast<std::int64_t>(std::llround(clamped * 1e6)));
}

double TimeHelper::DateTimeToUnixTimeStamp(DateTime dateTime) { return std::chrono::duration<double>(dateTime - dtEpoch).count(); }

DateTime TimeHelper::UtcNow() { return UnixTimeStampToDateTime(UtcNowUnixTimeStamp()); }

double TimeHelper::UtcNowUnixTimeStamp() { return WallClock::Current().UnixNow(); }

} // namespace Velto::Utils
