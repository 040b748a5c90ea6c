#pragma once
// Calendar time for the game, derived from the engine's clock: the system's UTC time is read
// once, when the clock is made, and from then on advances with the engine's real time. The
// stepped test clock therefore moves calendar time too, and nothing reads the system clock
// behind the engine's back. An engine service, made on first use; a test may install its own
// with a fixed start.

#include "platform/engine/Engine.h"

namespace Velto::Utils {

class WallClock {
public:
    // `unixSecondsAtStart` is the calendar time at engine real time `realtimeAtStart`.
    WallClock(double unixSecondsAtStart, double realtimeAtStart) : unixAtStart(unixSecondsAtStart), realtimeAtStart(realtimeAtStart) {}

    // The clock of the current engine, anchored to the system's UTC time when first asked for.
    static WallClock& Current();

    // Unix seconds (UTC) now, with fractions.
    double UnixNow() const;

private:
    double unixAtStart;
    double realtimeAtStart;
};

} // namespace Velto::Utils
