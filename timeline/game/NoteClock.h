#pragma once
// The song time by which notes are launched, moved and judged. It runs on the game's frame
// time, so notes move smoothly whatever the frame rate, and it follows the recording's playback
// position while a sound card plays it, so a stalled frame, a clamped frame time or a sound card
// that runs a little fast or slow never lets the notes drift from what the player hears. It
// never goes back: when the recording falls behind (the sound card stalled) the clock slows
// until the recording has caught up. On a machine without sound the frame time alone drives
// it. A value owned by the track player.

#include <optional>

namespace Ovo {

class NoteClock {
public:
    // Further behind the recording than this, the clock jumps forward to it (frames that
    // stalled while the recording played on); this far ahead of it, the clock stands still.
    static constexpr double SNAP_SECONDS = 0.05;
    // Nearer behind, it closes this part of the gap every frame, too little to be seen as a jerk.
    static constexpr double FOLLOW_RATE = 0.25;

    // One frame: `frameTime` game seconds passed; `recording` is where the recording's playback
    // position puts the clock, while it is sounding (nullopt while it is not, or without a sound card).
    void Advance(double frameTime, std::optional<double> recording);
    double Now() const { return now; }

private:
    double now { 0 };
};

} // namespace Ovo
