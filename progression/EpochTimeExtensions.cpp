#include "progression/EpochTimeExtensions.h"

#include <algorithm>

namespace Velto::Utils {

std::int64_t EpochTimeExtensions::ToEpochTime(DateTime dateTime)
{
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime - TimeHelper::dtEpoch).count();
}

DateTime EpochTimeExtensions::ToDateTimeFromEpoch(std::int64_t epochSeconds)
{
    // Beyond this the microsecond count of a DateTime would overflow.
    constexpr std::int64_t LIMIT = 9'000'000'000'000;
    return TimeHelper::dtEpoch + std::chrono::seconds(std::clamp(epochSeconds, -LIMIT, LIMIT));
}

} // namespace Velto::Utils
