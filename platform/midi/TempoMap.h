#pragma once
// Converts ticks to time through every tempo change of a file. Made by MidiFile::GetTempoMap and
// owned by its caller; it copies what it needs, so it outlives the file.

#include <chrono>
#include <cstdint>
#include <vector>

namespace Velto::Platform::Midi {

struct TempoChange {
    std::uint64_t tick { 0 };
    std::uint32_t microsecondsPerQuarterNote { 500000 };
};

class TempoMap {
public:
    static constexpr std::uint32_t DEFAULT_TEMPO = 500000; // 120 quarter notes a minute, until a change says otherwise

    // `changes` in the order they take effect (by tick; at one tick the last one wins).
    TempoMap(int ticksPerQuarterNote, std::vector<TempoChange> changes);

    int TicksPerQuarterNote() const { return ticksPerQuarterNote; }
    // Every change of the file, in order, starting with one at tick 0 (the default tempo when the
    // file sets none there).
    const std::vector<TempoChange>& Changes() const { return changes; }
    std::uint32_t TempoAt(std::uint64_t tick) const;
    // The time from the start of the song to `tick`, exact and truncated to whole microseconds.
    std::chrono::microseconds TimeOf(std::uint64_t tick) const;

private:
    std::size_t SegmentOf(std::uint64_t tick) const;

    int ticksPerQuarterNote;
    std::vector<TempoChange> changes;
    // For each change, the time at its tick in microseconds x ticksPerQuarterNote, so every
    // conversion is one multiply-add and one division with no rounding on the way. 128 bits wide:
    // ticks x tempo passes 2^64 in a song with huge delta times.
    __extension__ typedef unsigned __int128 ScaledTime;
    std::vector<ScaledTime> scaledStarts;
};

} // namespace Velto::Platform::Midi
