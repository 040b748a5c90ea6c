#pragma once
// The grades of a practice and what the results panel shows of them: accuracy (notes right
// against notes), the spread of the timing, and the bars where most went wrong.

#include <cstdint>
#include <vector>

namespace Velto::Learn {

enum class Grade : std::uint8_t {
    Pending,
    Perfect,
    Good,
    Early,  // the right key, pressed too soon to count as right
    Late,   // the right key, too late to count as right
    Missed, // never pressed in time
    Wrong,  // Wait for me: a wrong key came first
};

// Perfect and good notes count as right; early and late ones were the right key at the wrong time.
constexpr bool IsRight(Grade grade) { return grade == Grade::Perfect || grade == Grade::Good; }

// Counts gathered over the passes of an attempt. Sized for the song's bars once, so adding to it
// in a frame allocates nothing.
struct PassTally {
    int notes { 0 };
    int perfect { 0 };
    int good { 0 };
    int early { 0 };
    int late { 0 };
    int missed { 0 };
    int wrongFirst { 0 };   // Wait for me: notes a wrong key came before
    int wrongPresses { 0 }; // keys no note wanted
    int timed { 0 };        // notes pressed within the window, whose offsets are summed
    double offsetSum { 0 };
    double offsetSquares { 0 };
    std::vector<int> troubleByBar; // notes not right and wrong presses, per bar

    // Back to nothing, keeping the bars' room.
    void Reset();
    void Add(Grade grade, double offsetSeconds, int bar);
    void AddWrongPress(int bar);
    void Merge(const PassTally& other);
};

struct BarTrouble {
    int bar { 0 }; // counted from 1, as a score counts them
    int troubles { 0 };
};

struct PracticeResult {
    static constexpr int HARDEST_BARS = 3;

    int notes { 0 };
    int right { 0 };
    int perfect { 0 };
    int good { 0 };
    int early { 0 };
    int late { 0 };
    int missed { 0 };
    int wrongNotes { 0 };                // wrong keys, and notes a wrong key came before
    int timed { 0 };                     // notes whose offset was measured
    double meanOffsetMs { 0 };           // late positive
    double spreadMs { 0 };               // the standard deviation of the offsets
    std::vector<BarTrouble> hardestBars; // most troubles first, at most HARDEST_BARS

    double AccuracyPercent() const { return notes > 0 ? 100.0 * right / notes : 0; }
};

PracticeResult Summarize(const PassTally& tally);

} // namespace Velto::Learn
