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

// What a note-off with no open note-on of its number does: the catalog's songs are refused for
// it, while a player's own file (from another program, often with such slips) loses only that
// note-off, with a warning.
enum class StrayNoteOff { Refuse, Skip };

class MidiParser {
public:
    // Fills `levelData` in place from the whole file `midiData`. `tracksToParse` null means every
    // track; indexes the file lacks are ignored. Returns 0. A malformed file raises
    // Platform::Midi::MidiError or MidiParseError, and fields already written stay written.
    //
    // Notes pair by note number alone within a track, last in first out, whatever their channel;
    // each list comes in note-off order, so consumers sort by time themselves. With
    // StrayNoteOff::Skip a note-off that closes nothing is left out and one warning tells how
    // many were.
    static int ParseNotesData(std::span<const std::uint8_t> midiData, MidiData& levelData, const std::vector<int>* tracksToParse = nullptr,
        StrayNoteOff strayNoteOff = StrayNoteOff::Refuse);

    static constexpr std::uint32_t DEFAULT_TEMPO = 500000; // microseconds per quarter note
    static constexpr int DEFAULT_DENOMINATOR = 2;          // a quarter-note beat
    static constexpr float DEFAULT_BPM = 120;
};

} // namespace Velto::Pellora
