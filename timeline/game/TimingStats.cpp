/*
 * Gathers a song's hits and misses and works out the figures on demand. Mean, spread and histogram
 * are computed from the stored offsets at each call, so no derived value has to be kept in step.
 */
#include "timeline/game/TimingStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Ovo {

void TimingStats::Clear()
{
    offsets.clear();
    grades.fill(0);
    misses = 0;
    run = 0;
    bestRun = 0;
}

void TimingStats::AddHit(double offsetMs, int grade)
{
    offsets.push_back(offsetMs);
    // A grade outside the table still adds its offset and lengthens the run.
    if (grade >= 0 && grade < Grade::COUNT)
        ++grades[static_cast<std::size_t>(grade)];
    bestRun = std::max(bestRun, ++run);
}

int TimingStats::CountOf(int grade) const
{
    if (grade == Grade::MISS)
        return misses;
    return grade >= 0 && grade < Grade::COUNT ? grades[static_cast<std::size_t>(grade)] : 0;
}

double TimingStats::MeanMs() const
{
    if (offsets.empty())
        return 0;
    return std::accumulate(offsets.begin(), offsets.end(), 0.0) / static_cast<double>(offsets.size());
}

double TimingStats::SpreadMs() const
{
    if (offsets.size() < 2)
        return 0;
    const double mean = MeanMs();
    double squares = 0;
    for (const double offset : offsets)
        squares += (offset - mean) * (offset - mean);
    // Divides by the number of hits, not one less: offsets -10 and 30 give a spread of 20.
    return std::sqrt(squares / static_cast<double>(offsets.size()));
}

int TimingStats::BinOf(double offsetMs)
{
    // Rounds to the nearest bin, also below zero: -25 falls in bin 3, 10 in bin 5, and 95 is
    // clamped from 9 to 8.
    const int bin = static_cast<int>(std::floor(offsetMs / BIN_MS + 0.5)) + BINS / 2;
    return std::clamp(bin, 0, BINS - 1);
}

std::array<int, TimingStats::BINS> TimingStats::Histogram() const
{
    std::array<int, BINS> bins {};
    for (const double offset : offsets)
        ++bins[static_cast<std::size_t>(BinOf(offset))];
    return bins;
}

} // namespace Ovo
