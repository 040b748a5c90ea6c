#pragma once
// Whole-second Unix times, as the advert pause time is kept.

#include "progression/TimeHelper.h"

#include <cstdint>

namespace Velto::Utils {

class EpochTimeExtensions {
public:
    // Whole seconds from the epoch, the fraction cut off (towards zero).
    static std::int64_t ToEpochTime(DateTime dateTime);
    static DateTime ToDateTimeFromEpoch(std::int64_t epochSeconds);
};

} // namespace Velto::Utils
