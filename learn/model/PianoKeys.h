#pragma once
// Facts of the piano keyboard the Learn mode draws and grades on: which keys are black, the
// names of the notes and the range a song needs.

#include <array>
#include <string_view>

namespace Velto::Learn {

inline constexpr int LOWEST_PIANO_KEY = 21;   // A0, the lowest key of an 88-key piano
inline constexpr int HIGHEST_PIANO_KEY = 108; // C8
inline constexpr int MIDDLE_C = 60;
inline constexpr int KEY_COUNT = 128; // every MIDI note number, for tables indexed by pitch

constexpr bool IsBlackKey(int pitch)
{
    const int pitchClass = ((pitch % 12) + 12) % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

// "C", "C#", ... for the twelve pitch classes; the octave number is drawn apart ("C4" is 60).
inline constexpr std::array<std::string_view, 12> NOTE_NAMES { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
constexpr std::string_view NoteName(int pitch) { return NOTE_NAMES[static_cast<std::size_t>(((pitch % 12) + 12) % 12)]; }
constexpr int OctaveOf(int pitch) { return pitch / 12 - 1; }

// The keys drawn for a song: its lowest to highest note, widened to whole octaves from C to B
// (at least two, so a short tune still shows a keyboard) and kept on the 88 keys when the song
// fits them. A song that goes beyond them (rare, but MIDI allows it) gets its own range.
struct KeyRange {
    int lowest { LOWEST_PIANO_KEY };
    int highest { HIGHEST_PIANO_KEY };

    int Count() const { return highest - lowest + 1; }
    bool Contains(int pitch) const { return pitch >= lowest && pitch <= highest; }
};

constexpr KeyRange RangeFor(int lowestNote, int highestNote)
{
    if (lowestNote > highestNote)
        return { 48, 71 };
    int low = lowestNote - ((lowestNote % 12) + 12) % 12;
    int high = highestNote + (11 - ((highestNote % 12) + 12) % 12);
    if (high - low < 23)
        high = low + 23;
    if (lowestNote >= LOWEST_PIANO_KEY && low < LOWEST_PIANO_KEY)
        low = LOWEST_PIANO_KEY;
    if (highestNote <= HIGHEST_PIANO_KEY && high > HIGHEST_PIANO_KEY)
        high = HIGHEST_PIANO_KEY;
    return { low < 0 ? 0 : low, high > 127 ? 127 : high };
}

} // namespace Velto::Learn
