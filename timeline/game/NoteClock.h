#pragma once
// The song time by which notes are launched, moved and judged. It runs on the game's frame
// time, so notes move smoothly whatever the frame rate, and it follows the recording's playback
// position while a sound card plays it, so a stalled frame, a clamped frame time or a sound card
// that runs a little fast or slow never lets the notes drift from what the player hears. On a
// machine without sound the frame time alone drives it. A value owned by the track player.

#include <optional>

namespace Ovo {

class NoteClock {
public:
    // Further off the recording than this, the clock jumps to it (a stall, a seek).
    static constexpr double SNAP_SECONDS = 0.05;
    // Nearer, it closes this part of the gap every frame, too little to be seen as a jerk.
    static constexpr double FOLLOW_RATE = 0.25;

    // One frame: `frameTime` game seconds passed; `recording` is where the recording's playback
    // position puts the clock, while it is sounding (nullopt while it is not, or without a sound card).
    void Advance(double frameTime, std::optional<double> recording);
    double Now() const { return now; }

private:
    double now { 0 };
};

} // namespace Ovo
