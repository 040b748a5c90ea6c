#pragma once
// The computer keyboard as a piano, in the layout desktop music software uses: the home row
// A S D F G H J K L plays white keys from C, the row above (W E, T Y U, O P) the black keys
// between them, Z and X move the whole keyboard an octave down and up. Keys are named as the
// host names them ("A", "W"). A key's release ends the note its press began, even when the
// octave moved in between. Owned by the Learn scene for as long as it shows.

#include "platform/midiin/MidiInputQueue.h"

#include <array>
#include <vector>
#include <optional>
#include <string_view>

namespace Velto::Learn {

class ComputerPiano {
public:
    static constexpr int DEFAULT_BASE_NOTE = 60; // A plays middle C
    static constexpr int LOWEST_BASE_NOTE = 24;  // C1
    static constexpr int HIGHEST_BASE_NOTE = 96; // C7, so P (D#8) stays a MIDI note
    static constexpr int VELOCITY = 96;          // a computer key has no touch: a firm mezzo-forte
    // The channel the notes claim, apart from any keyboard's, so they are told apart in logs.
    static constexpr int CHANNEL = 15;

    // The piano note of a key (a press or a release), or nothing for any other key. Z and X
    // answer nothing and move the octave on their press.
    std::optional<Platform::MidiNoteEvent> Translate(std::string_view keyName, bool pressed);

    int BaseNote() const { return baseNote; }
    // Moves the keyboard to the octave (a C between the lowest and highest base) nearest the note.
    void SetBaseNote(int note);
    // The C whose 16 keys (C to the D# above the next C) hold the most of these notes: where a
    // song's part starts, so a player without a MIDI keyboard can play it without hunting for
    // the octave. Ties go to the lower octave; no notes leave the default.
    static int BaseFor(const std::vector<int>& pitches);
    // The semitone above the base note a key plays, or -1 (for the on-screen labels).
    static int OffsetOf(std::string_view keyName);
    // The key that plays the semitone above the base note, or empty.
    static std::string_view KeyFor(int offset);

private:
    int baseNote { DEFAULT_BASE_NOTE };
    // The note each key's press started, by the offset the key has, so its release matches it.
    std::array<int, 16> sounding {};
};

} // namespace Velto::Learn
