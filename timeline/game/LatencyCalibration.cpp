/*
 * Pairs taps with clicks by nearest time, recomputing from both lists on each call, so the order
 * they were recorded in does not matter.
 */
#include "timeline/game/LatencyCalibration.h"

#include <algorithm>
#include <cmath>

namespace Ovo {

void LatencyCalibration::Clear()
{
    clicks.clear();
    taps.clear();
}

int LatencyCalibration::MatchedClicks() const
{
    // Counts clicks, not taps: two taps around one click add one.
    return static_cast<int>(std::count_if(clicks.begin(), clicks.end(),
        [&](double click) { return std::any_of(taps.begin(), taps.end(), [click](double tap) { return std::abs(tap - click) < INTERVAL / 2; }); }));
}

std::optional<double> LatencyCalibration::MedianMs() const
{
    std::vector<double> offsets;
    for (const double tap : taps) {
        const auto nearest = std::min_element(clicks.begin(), clicks.end(),
            [tap](double a, double b) { return std::abs(a - tap) < std::abs(b - tap); });
        // With no clicks recorded, nearest is the end iterator and must not be dereferenced.
        if (nearest != clicks.end() && std::abs(tap - *nearest) < INTERVAL / 2)
            offsets.push_back((tap - *nearest) * 1000.0);
    }
    if (offsets.empty())
        return std::nullopt;
    std::sort(offsets.begin(), offsets.end());
    const std::size_t middle = offsets.size() / 2;
    // An even count averages the middle two: 20, 30, 50, 90 gives 40.
    return offsets.size() % 2 ? offsets[middle] : (offsets[middle - 1] + offsets[middle]) / 2;
}

} // namespace Ovo
