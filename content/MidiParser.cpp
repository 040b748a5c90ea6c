#include "content/MidiParser.h"

#include "platform/core/Log.h"
#include "platform/midi/MidiFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace Velto::Pellora {

namespace Midi = Platform::Midi;

namespace {

constexpr std::size_t NOTES_PER_TRACK_GUESS = 100;

// Beats of the time signature's denominator per minute. The quarter notes per minute are found by
// integer division first, so a tempo a little slower than an exact figure rounds down before the
// beat scaling; the product is single precision and rounds halves to even.
float BeatsPerMinute(std::uint32_t tempo, int denominatorExponent)
{
    std::uint32_t quartersPerMinute = tempo == 0 ? 0 : 60000000u / tempo;
    float beatScale = std::ldexp(1.0f, denominatorExponent) * 0.25f;
    return std::nearbyint(beatScale * static_cast<float>(quartersPerMinute));
}

// Truncation toward zero into 32 bits; a length beyond the range (only a damaged file has one)
// saturates instead of being undefined.
int TruncateToInt(float value)
{
    if (!(value > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

bool ShouldParse(const std::vector<int>* tracksToParse, int track)
{
    return !tracksToParse || std::find(tracksToParse->begin(), tracksToParse->end(), track) != tracksToParse->end();
}

} // namespace

int MidiParser::ParseNotesData(std::span<const std::uint8_t> midiData, MidiData& levelData, const std::vector<int>* tracksToParse,
    StrayNoteOff strayNoteOff)
{
    Midi::MidiFile file(midiData);

    int denominator = DEFAULT_DENOMINATOR;
    if (auto signature = file.FirstMetaEvent(Midi::MetaType::TimeSignature); signature.event)
        denominator = signature.data[1];
    // One tempo for the whole song: the first one the file declares.
    std::uint32_t tempo = DEFAULT_TEMPO;
    float bpm = DEFAULT_BPM;
    if (auto first = file.FirstMetaEvent(Midi::MetaType::Tempo); first.event) {
        tempo = Midi::TempoValue(first);
        bpm = BeatsPerMinute(tempo, denominator);
    }

    const int ticksPerQuarter = file.TicksPerQuarterNote();
    levelData.beatsPerMinute = bpm;
    levelData.denominator = denominator;
    levelData.deltaTickPerQuarterNote = static_cast<float>(ticksPerQuarter);
    levelData.notesData.clear();

    const float secondsPerTick = (static_cast<float>(tempo) / 1000000.0f) / static_cast<float>(ticksPerQuarter);

    // Open note-ons per note number, last in first out. Kept across tracks only for their
    // capacity; each track starts with every stack empty.
    std::array<std::vector<const Midi::MidiEvent*>, 256> open;
    int skipped = 0;
    std::string firstSkipped;
    for (int track = 0; track < file.TrackCount(); ++track) {
        if (!ShouldParse(tracksToParse, track))
            continue;
        for (auto& stack : open)
            stack.clear();
        auto events = file.TrackEvents(track);
        std::vector<NoteData> notes;
        notes.reserve(std::min(NOTES_PER_TRACK_GUESS, events.size() / 2));
        for (const Midi::MidiEvent& event : events) {
            if (event.kind == Midi::EventKind::NoteOn) {
                open[event.data1].push_back(&event);
            } else if (event.kind == Midi::EventKind::NoteOff) {
                auto& stack = open[event.data1];
                if (stack.empty()) {
                    std::string stray = "note-off of note " + std::to_string(event.data1) + " at tick " + std::to_string(event.tick) + " in track "
                        + std::to_string(track) + " has no open note-on";
                    if (strayNoteOff == StrayNoteOff::Refuse)
                        throw MidiParseError(stray);
                    if (skipped++ == 0)
                        firstSkipped = std::move(stray);
                    continue;
                }
                const Midi::MidiEvent& on = *stack.back();
                stack.pop_back();
                const float lengthInTicks = static_cast<float>(event.tick - on.tick);
                NoteData& note = notes.emplace_back();
                note.timeAppear = secondsPerTick * static_cast<float>(on.tick);
                note.nodeID = on.data1;
                note.duration = lengthInTicks > 0 ? secondsPerTick * lengthInTicks : 0;
                note.durationInTick = TruncateToInt(lengthInTicks);
                note.tickAppear = static_cast<int>(static_cast<std::uint32_t>(on.tick)); // low 32 bits
                note.volume = static_cast<float>(on.data2) / 127.0f;
            }
        }
        levelData.notesData.emplace(track, std::move(notes));
    }
    if (skipped > 0)
        Platform::Log::Warning(
            "Skipped " + std::to_string(skipped) + (skipped == 1 ? " note-off" : " note-offs") + " that closed no note; the first: " + firstSkipped);
    return 0;
}

} // namespace Velto::Pellora
