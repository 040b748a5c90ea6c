/*
 * Converts ticks to time by cutting the song into segments of constant tempo. The constructor puts
 * a change at tick 0, folds changes sharing a tick and sums the scaled time at which each segment
 * starts; TempoAt and TimeOf then find a tick's segment by binary search.
 */
#include "platform/midi/TempoMap.h"

#include <algorithm>
#include <limits>

namespace Velto::Platform::Midi {

// At least 1, as TimeOf divides by it.
TempoMap::TempoMap(int ticksPerQuarterNote, std::vector<TempoChange> fileChanges) : ticksPerQuarterNote(std::max(ticksPerQuarterNote, 1))
{
    changes.reserve(fileChanges.size() + 1);
    if (fileChanges.empty() || fileChanges.front().tick != 0)
        changes.push_back({ 0, DEFAULT_TEMPO });
    for (const TempoChange& change : fileChanges) {
        // Several changes at one tick: only the last one ever governs any time.
        if (!changes.empty() && changes.back().tick == change.tick)
            changes.back() = change;
        else
            changes.push_back(change);
    }
    scaledStarts.reserve(changes.size());
    ScaledTime scaled = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i > 0)
            scaled += ScaledTime(changes[i].tick - changes[i - 1].tick) * changes[i - 1].microsecondsPerQuarterNote;
        scaledStarts.push_back(scaled);
    }
}

std::size_t TempoMap::SegmentOf(std::uint64_t tick) const
{
    auto after = std::upper_bound(changes.begin(), changes.end(), tick,
        [](std::uint64_t value, const TempoChange& change) { return value < change.tick; });
    return static_cast<std::size_t>(after - changes.begin()) - 1; // changes[0] is at tick 0
}

std::uint32_t TempoMap::TempoAt(std::uint64_t tick) const { return changes[SegmentOf(tick)].microsecondsPerQuarterNote; }

std::chrono::microseconds TempoMap::TimeOf(std::uint64_t tick) const
{
    std::size_t segment = SegmentOf(tick);
    const TempoChange& change = changes[segment];
    // At 480 ticks per quarter, with tempo 500000 and then 250000 from tick 480, tick 960 gives
    // 240000000 + 480 x 250000 = 360000000, and divided by 480 that is 750000 microseconds.
    ScaledTime scaled = scaledStarts[segment] + ScaledTime(tick - change.tick) * change.microsecondsPerQuarterNote;
    ScaledTime micros = scaled / static_cast<unsigned>(ticksPerQuarterNote);
    // Capped so the narrowing cast cannot turn a huge time negative.
    constexpr auto LIMIT = static_cast<ScaledTime>(std::numeric_limits<std::int64_t>::max());
    return std::chrono::microseconds(static_cast<std::int64_t>(std::min(micros, LIMIT)));
}

} // namespace Velto::Platform::Midi
