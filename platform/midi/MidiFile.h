#pragma once
// A Standard MIDI File read whole: the header, every track's events in file order with their
// absolute ticks, meta events by kind, the tempo map and the paired notes. Whoever reads a file
// owns the MidiFile; events refer to its bytes, so they are only valid while it lives.
//
// Reading is one pass over the bytes with every length checked against what is left: a damaged
// or hostile file ends in a MidiError, never a crash, a hang or an allocation beyond a few times
// the file's size.
//
//     Midi::MidiFile file(bytes);              // throws MidiError
//     for (const MidiEvent& e : file.TrackEvents(0)) ...
//     auto tempos = file.MetaEvents(Midi::MetaType::Tempo);

#include "platform/midi/MidiEvent.h"
#include "platform/midi/MidiNote.h"
#include "platform/midi/TempoMap.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Velto::Platform::Midi {

// A meta event found by MetaEvents, with the track it came from.
struct MetaEventRef {
    int track { 0 };
    const MidiEvent* event { nullptr }; // owned by the file
    std::span<const std::uint8_t> data;
};

class MidiFile {
public:
    explicit MidiFile(std::span<const std::uint8_t> bytes);
    explicit MidiFile(std::vector<std::uint8_t>&& bytes);
    // Reads the file at `path`; a file that cannot be opened is a MidiError too.
    static MidiFile Read(const std::filesystem::path& path);

    int Format() const { return format; }
    // The header's division word as stored.
    std::uint16_t Division() const { return division; }
    // The low 15 bits of the division. A division with the SMPTE bit set is read the same way:
    // its low bits count as ticks per quarter note.
    int TicksPerQuarterNote() const { return division & 0x7FFF; }

    int TrackCount() const { return static_cast<int>(trackStarts.size()) - 1; }
    std::span<const MidiEvent> TrackEvents(int track) const;
    std::span<const std::uint8_t> Data(const MidiEvent& event) const;

    // Every meta event of `type`, track by track (track 0 first), in file order within a track.
    std::vector<MetaEventRef> MetaEvents(MetaType type) const;
    // The first such event in that order, or an empty ref (event null) when there is none.
    MetaEventRef FirstMetaEvent(MetaType type) const;

    // Every tempo change of every track, merged by tick.
    TempoMap GetTempoMap() const;
    // Every note of every track, in order of start tick (ties by track, then by note-on order).
    // Note-ons never closed are left out, as are note-offs with nothing to close.
    std::vector<MidiNote> Notes() const;

private:
    void Parse();
    void ParseTrack(std::uint32_t begin, std::uint32_t end, int track);

    std::vector<std::uint8_t> bytes;
    std::vector<MidiEvent> events;          // all tracks, one after the other
    std::vector<std::uint32_t> trackStarts; // index of each track's first event, plus the end
    std::vector<std::uint32_t> metaEvents;  // indexes of the meta events, in the same order
    int format { 0 };
    std::uint16_t division { 0 };
};

// The 24-bit tempo of a tempo event, in microseconds per quarter note.
std::uint32_t TempoValue(const MetaEventRef& tempo);

} // namespace Velto::Platform::Midi
