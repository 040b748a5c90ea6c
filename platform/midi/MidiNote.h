#pragma once
// A note of the file as the timeline game sees it: a note-on paired with the next note-off of the
// same channel and number in the same track (first in, first out).

#include <cstdint>

namespace Velto::Platform::Midi {

struct MidiNote {
    std::uint64_t startTick { 0 };
    std::uint64_t endTick { 0 };
    int track { 0 };
    std::uint8_t channel { 0 };
    std::uint8_t noteNumber { 0 }; // 0-127
    std::uint8_t velocity { 0 };

    std::uint64_t LengthInTicks() const { return endTick - startTick; }
};

} // namespace Velto::Platform::Midi
