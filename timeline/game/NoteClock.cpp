/*
 * Moves the clock by frame time, then towards the recording: a 0.04 s gap closes by 0.01.
 */
#include "timeline/game/NoteClock.h"

#include <cmath>

namespace Ovo {

void NoteClock::Advance(double frameTime, std::optional<double> recording)
{
    now += frameTime;
    if (!recording)
        return;
    const double gap = *recording - now;
    now += std::abs(gap) > SNAP_SECONDS ? gap : gap * FOLLOW_RATE;
}

} // namespace Ovo
