#pragma once
// The measure behind the calibration scene: a run of evenly spaced clicks, and the player's
// taps along with them. Each tap is paired with the click nearest to it (within half the gap
// between clicks) and the median of those offsets is the player's latency: what the sound card,
// the screen, the hand and the touch screen add together. A median, so a stray tap or a missed
// click does not move it. A value owned by the scene's component.

#include <optional>
#include <vector>

namespace Ovo {

class LatencyCalibration {
public:
    static constexpr int CLICKS = 16;
    static constexpr double FIRST_CLICK = 1.5; // seconds after the start, to get ready
    static constexpr double INTERVAL = 0.6;    // 100 clicks a minute
    // Fewer clicks than this with a tap near them say too little to measure by.
    static constexpr int MIN_MATCHED = CLICKS / 2;

    static double ClickTime(int click) { return FIRST_CLICK + INTERVAL * click; }
    // After the last click, the time a late tap still has to come in.
    static double EndTime() { return ClickTime(CLICKS - 1) + INTERVAL / 2; }

    // A click sounded, or a tap came, that many seconds after the start. The clicks are kept as
    // they were actually played, which may be a frame after they were due.
    void Click(double seconds) { clicks.push_back(seconds); }
    void Tap(double seconds) { taps.push_back(seconds); }
    int Clicks() const { return static_cast<int>(clicks.size()); }
    // The clicks so far with a tap within half a gap of them: what the player is shown as the
    // count of taps, and what the measure needs MIN_MATCHED of.
    int MatchedClicks() const;
    bool Enough() const { return MatchedClicks() >= MIN_MATCHED; }
    // The median offset of the taps from their nearest clicks in milliseconds (late positive);
    // a tap further than half a gap from every click is left out. None without such a tap.
    std::optional<double> MedianMs() const;
    void Clear();

private:
    std::vector<double> clicks;
    std::vector<double> taps;
};

} // namespace Ovo
