#pragma once
// What one timeline song's hits say about the player's timing: every hit's offset from the
// perfect moment of its note (negative: early), the counts per grade, and from those the mean
// offset, the spread and a small early/late histogram for the timing panel, and the song's best
// run of hits (the one still running counted). A value kept by
// the track player and cleared when a song starts.

#include "timeline/game/Grades.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Ovo {

// The moment of a note's journey that sits in the middle of the perfect band.
inline constexpr float PERFECT_MOMENT = 0.85f;

class TimingStats {
public:
    // The histogram's bins: BIN_MS wide, centred on zero; offsets past the outer bins count in them.
    static constexpr int BINS = 9;
    static constexpr double BIN_MS = 20;

    void Clear();
    void AddHit(double offsetMs, int grade);
    void AddMiss()
    {
        ++misses;
        BreakCombo();
    }
    // A miss or a tap with no note on its way ends the run of hits.
    void BreakCombo() { run = 0; }

    std::size_t Hits() const { return offsets.size(); }
    int Misses() const { return misses; }
    int BestCombo() const { return bestRun; }
    int CountOf(int grade) const; // Grade::MISS included
    double MeanMs() const;        // 0 without hits
    double SpreadMs() const;      // the standard deviation of the offsets; 0 below two hits
    std::array<int, BINS> Histogram() const;
    static int BinOf(double offsetMs);

private:
    std::vector<double> offsets;
    std::array<int, Grade::COUNT> grades {};
    int misses { 0 };
    int run { 0 };
    int bestRun { 0 };
};

} // namespace Ovo
