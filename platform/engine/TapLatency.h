#pragma once
// The player's tap latency as the calibration measured it, kept in the preferences for every
// game that judges a press against the music: milliseconds, late positive, taken off each
// press's time before it is judged.

namespace Velto::Platform {

struct TapLatency {
    static constexpr const char* PREFERENCE_KEY = "TimelineOffsetMs"; // float
};

} // namespace Velto::Platform
