/*
 * Turns key names into note events by finding a name's position in one table and adding it to a
 * movable base note. The same table serves the label lookups and sets the span counted when a base
 * is picked for a song. A press stores its note under the key's offset and the release reads it
 * back, so both have to reach the same object.
 */
#include "learn/model/ComputerPiano.h"

#include <algorithm>

namespace Velto::Learn {

namespace {

// By the semitone above the base note: white keys on the home row, black keys above them.
constexpr std::array<std::string_view, 16> KEYS { "A", "W", "S", "E", "D", "F", "T", "G", "Y", "H", "U", "J", "K", "O", "L", "P" };

} // namespace

void ComputerPiano::SetBaseNote(int note)
{
    // Adding 6 before the whole division rounds to the nearest C: 65 gives 71 / 12 * 12 = 60,
    // while 66 gives 72.
    const int octave = (std::clamp(note, LOWEST_BASE_NOTE, HIGHEST_BASE_NOTE) + 6) / 12 * 12;
    baseNote = std::clamp(octave, LOWEST_BASE_NOTE, HIGHEST_BASE_NOTE);
}

int ComputerPiano::BaseFor(const std::vector<int>& pitches)
{
    if (pitches.empty())
        return DEFAULT_BASE_NOTE;
    int best = DEFAULT_BASE_NOTE;
    long bestCount = -1;
    for (int base = LOWEST_BASE_NOTE; base <= HIGHEST_BASE_NOTE; base += 12) {
        const long count = std::count_if(pitches.begin(), pitches.end(),
            [base](int p) { return p >= base && p < base + static_cast<int>(KEYS.size()); });
        if (count > bestCount) {
            best = base;
            bestCount = count;
        }
    }
    return best;
}

int ComputerPiano::OffsetOf(std::string_view keyName)
{
    const auto found = std::find(KEYS.begin(), KEYS.end(), keyName);
    return found == KEYS.end() ? -1 : static_cast<int>(found - KEYS.begin());
}

std::string_view ComputerPiano::KeyFor(int offset)
{
    return offset >= 0 && offset < static_cast<int>(KEYS.size()) ? KEYS[static_cast<std::size_t>(offset)] : "";
}

std::optional<Platform::MidiNoteEvent> ComputerPiano::Translate(std::string_view keyName, bool pressed)
{
    if (keyName == "Z" || keyName == "X") {
        if (pressed)
            baseNote = std::clamp(baseNote + (keyName == "Z" ? -12 : 12), LOWEST_BASE_NOTE, HIGHEST_BASE_NOTE);
        return std::nullopt;
    }
    const int offset = OffsetOf(keyName);
    if (offset < 0)
        return std::nullopt;
    int& started = sounding[static_cast<std::size_t>(offset)];
    Platform::MidiNoteEvent event;
    event.channel = CHANNEL;
    event.on = pressed;
    if (pressed) {
        started = baseNote + offset;
        event.note = started;
        event.velocity = VELOCITY;
    } else {
        // If A started 60 and X then moved the base to 72, the release still ends 60. Zero means
        // no press is remembered, and the current base decides.
        event.note = started > 0 ? started : baseNote + offset;
        event.velocity = 0;
        started = 0;
    }
    return event;
}

} // namespace Velto::Learn
