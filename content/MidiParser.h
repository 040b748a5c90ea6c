#pragma once
// Turns the bytes of a song file into one note list per track plus the tempo figures the tile
// builder needs. Stateless: every call stands alone and touches no file or engine object.

#include "tilegame/model/MidiData.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Velto::Pellora {

// A file the reader accepts but whose notes cannot be paired (a note-off with nothing open).
class MidiParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MidiParser {
public:
    // Fills `levelData` in place from the whole file `midiData`. `tracksToParse` null means every
    // track; indexes the file lacks are ignored. Returns 0. A malformed file raises
    // Platform::Midi::MidiError or MidiParseError, and fields already written stay written.
    //
    // Notes pair by note number alone within a track, last in first out, whatever their channel;
    // each list comes in note-off order, so consumers sort by time themselves.
    static int ParseNotesData(std::span<const std::uint8_t> midiData, MidiData& levelData,
        const std::vector<int>* tracksToParse = nullptr);

    static constexpr std::uint32_t DEFAULT_TEMPO = 500000; // microseconds per quarter note
    static constexpr int DEFAULT_DENOMINATOR = 2;          // a quarter-note beat
    static constexpr float DEFAULT_BPM = 120;
};

} // namespace Velto::Pellora
