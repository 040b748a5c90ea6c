#pragma once
// One event of a track as the reader hands it out: small and flat, so a whole file's events sit
// in one array. Meta and system-exclusive events point at their data inside the file's bytes,
// which the MidiFile keeps.

#include <cstdint>

namespace Velto::Platform::Midi {

enum class EventKind : std::uint8_t {
    // Channel events, in the order of their status nibbles 0x8 to 0xE.
    NoteOff,
    NoteOn,
    PolyPressure,
    Controller,
    ProgramChange,
    ChannelPressure,
    PitchBend,
    // Everything else a track may hold.
    SysEx,       // F0 form: the data after F0
    SysExEscape, // F7 form: raw bytes, a continuation packet or an escaped message
    Meta,
};

enum class MetaType : std::uint8_t {
    SequenceNumber = 0x00,
    Text = 0x01,
    TrackName = 0x03,
    ChannelPrefix = 0x20,
    EndOfTrack = 0x2F,
    Tempo = 0x51, // 3 bytes: microseconds per quarter note, big-endian
    SmpteOffset = 0x54,
    TimeSignature = 0x58, // 4 bytes: numerator, denominator exponent, clocks per click, 32nds per quarter
    KeySignature = 0x59,
};

struct MidiEvent {
    std::uint64_t tick { 0 };       // absolute tick within its own track
    std::uint32_t dataOffset { 0 }; // meta and sysex: where the data starts in the file
    std::uint32_t dataLength { 0 }; // meta and sysex: how many bytes it has
    EventKind kind { EventKind::Meta };
    std::uint8_t channel { 0 }; // channel events: 0-15
    std::uint8_t data1 { 0 };   // channel events: first data byte (the note number); meta: its type
    std::uint8_t data2 { 0 };   // channel events: second data byte (the velocity), 0 when there is none

    bool IsChannelEvent() const { return kind <= EventKind::PitchBend; }
    bool IsMeta(MetaType type) const { return kind == EventKind::Meta && data1 == static_cast<std::uint8_t>(type); }
};

} // namespace Velto::Platform::Midi
