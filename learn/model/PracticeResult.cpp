/*
 * Gathers grades into counts and sums, and turns those into the final figures in one step. A tally
 * keeps no single offsets, only their sum and the sum of their squares, so passes merge by plain
 * addition and still yield a mean and a spread. The bar counts need their vector sized beforehand:
 * trouble in a bar outside it is ignored, and only a merge makes it grow.
 */
#include "learn/model/PracticeResult.h"

#include <algorithm>
#include <cmath>

namespace Velto::Learn {

void PassTally::Reset()
{
    // The vector is moved out before the tally is overwritten and put back after, so its size
    // survives; an empty one would drop later trouble.
    std::vector<int> bars = std::move(troubleByBar);
    std::fill(bars.begin(), bars.end(), 0);
    *this = PassTally {};
    troubleByBar = std::move(bars);
}

void PassTally::Add(Grade grade, double offsetSeconds, int bar)
{
    ++notes;
    switch (grade) {
    case Grade::Perfect: ++perfect; break;
    case Grade::Good: ++good; break;
    case Grade::Early: ++early; break;
    case Grade::Late: ++late; break;
    case Grade::Missed: ++missed; break;
    case Grade::Wrong: ++wrongFirst; break;
    // An ungraded note takes back the count made above and skips the sums below.
    case Grade::Pending: --notes; return;
    }
    if (grade == Grade::Perfect || grade == Grade::Good || grade == Grade::Early || grade == Grade::Late) {
        ++timed;
        offsetSum += offsetSeconds;
        offsetSquares += offsetSeconds * offsetSeconds;
    }
    if (!IsRight(grade) && bar >= 0 && bar < static_cast<int>(troubleByBar.size()))
        ++troubleByBar[static_cast<std::size_t>(bar)];
}

void PassTally::AddWrongPress(int bar)
{
    ++wrongPresses;
    if (bar >= 0 && bar < static_cast<int>(troubleByBar.size()))
        ++troubleByBar[static_cast<std::size_t>(bar)];
}

void PassTally::Merge(const PassTally& other)
{
    notes += other.notes;
    perfect += other.perfect;
    good += other.good;
    early += other.early;
    late += other.late;
    missed += other.missed;
    wrongFirst += other.wrongFirst;
    wrongPresses += other.wrongPresses;
    timed += other.timed;
    offsetSum += other.offsetSum;
    offsetSquares += other.offsetSquares;
    if (troubleByBar.size() < other.troubleByBar.size())
        troubleByBar.resize(other.troubleByBar.size());
    for (std::size_t bar = 0; bar < other.troubleByBar.size(); ++bar)
        troubleByBar[bar] += other.troubleByBar[bar];
}

PracticeResult Summarize(const PassTally& tally)
{
    PracticeResult result;
    result.notes = tally.notes;
    result.perfect = tally.perfect;
    result.good = tally.good;
    result.right = tally.perfect + tally.good;
    result.early = tally.early;
    result.late = tally.late;
    result.missed = tally.missed;
    result.wrongNotes = tally.wrongPresses + tally.wrongFirst;
    result.timed = tally.timed;
    if (tally.timed > 0) {
        const double mean = tally.offsetSum / tally.timed;
        result.meanOffsetMs = 1000 * mean;
        // Variance is the mean square less the squared mean: offsets of 0.01 and 0.03 give 0.0005
        // - 0.0004, a spread of 10 ms. Rounding can push it just below zero, hence the floor.
        result.spreadMs = 1000 * std::sqrt(std::max(0.0, tally.offsetSquares / tally.timed - mean * mean));
    }
    for (std::size_t bar = 0; bar < tally.troubleByBar.size(); ++bar)
        if (tally.troubleByBar[bar] > 0)
            result.hardestBars.push_back({ static_cast<int>(bar) + 1, tally.troubleByBar[bar] });
    // Bars go in by number and the sort is stable, so equal troubles list the earlier bar first.
    std::stable_sort(result.hardestBars.begin(), result.hardestBars.end(),
        [](const BarTrouble& a, const BarTrouble& b) { return a.troubles > b.troubles; });
    if (result.hardestBars.size() > PracticeResult::HARDEST_BARS)
        result.hardestBars.resize(PracticeResult::HARDEST_BARS);
    return result;
}

} // namespace Velto::Learn
