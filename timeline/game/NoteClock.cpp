#include "timeline/game/NoteClock.h"

#include <algorithm>

namespace Ovo {

void NoteClock::Advance(double frameTime, std::optional<double> recording)
{
    if (!recording) {
        now += frameTime;
        return;
    }
    const double ahead = now + frameTime - *recording;
    if (ahead <= 0) {
        // Behind the recording: catch up, at once when far behind.
        now += frameTime;
        now += -ahead > SNAP_SECONDS ? -ahead : -ahead * FOLLOW_RATE;
        return;
    }
    // Ahead of it (the sound card stalled): run slower the further ahead, and stand still at
    // SNAP_SECONDS, until the recording has caught up. Stepping back would throw the notes in
    // flight back along their lanes.
    now += frameTime * std::clamp(1.0 - ahead / SNAP_SECONDS, 0.0, 1.0);
}

} // namespace Ovo
