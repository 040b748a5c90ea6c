#include "learn/model/LearnSong.h"

#include <algorithm>
#include <map>

namespace Velto::Learn {

namespace Midi = Platform::Midi;

namespace {

constexpr int DEFAULT_BEATS_PER_BAR = 4;
constexpr int DEFAULT_DENOMINATOR_EXPONENT = 2; // a quarter-note beat

struct Meter {
    int beatsPerBar { DEFAULT_BEATS_PER_BAR };
    int denominatorExponent { DEFAULT_DENOMINATOR_EXPONENT };
};

// The first time signature of the file: the Learn mode counts the whole song in it, as the
// metronome would have to be reset by hand at a change anyway.
Meter MeterOf(const Midi::MidiFile& file)
{
    Meter meter;
    const Midi::MetaEventRef signature = file.FirstMetaEvent(Midi::MetaType::TimeSignature);
    if (signature.event && signature.data.size() >= 2 && signature.data[0] > 0 && signature.data[1] <= 6) {
        meter.beatsPerBar = signature.data[0];
        meter.denominatorExponent = signature.data[1];
    }
    return meter;
}

double Seconds(const Midi::TempoMap& tempo, std::uint64_t tick) { return static_cast<double>(tempo.TimeOf(tick).count()) / 1e6; }

void MarkBars(LearnSong& song, const Midi::MidiFile& file, const Midi::TempoMap& tempo, std::uint64_t lastTick)
{
    const Meter meter = MeterOf(file);
    song.beatsPerBar = meter.beatsPerBar;
    const std::uint64_t quarter = std::max(1, file.TicksPerQuarterNote());
    const std::uint64_t beatTicks = std::max<std::uint64_t>(1, quarter * 4 >> meter.denominatorExponent);
    // A song of a million beats is a broken file; the beats stop there rather than fill memory.
    constexpr std::uint64_t MAX_BEATS = 100000;
    for (std::uint64_t beat = 0; beat < MAX_BEATS; ++beat) {
        const std::uint64_t tick = beat * beatTicks;
        const double time = Seconds(tempo, tick);
        song.beats.push_back(time);
        if (beat % static_cast<std::uint64_t>(meter.beatsPerBar) == 0)
            song.bars.push_back(time);
        if (tick > lastTick)
            break;
    }
}

// Arrangements often double a note in two tracks (the catalog's songs copy their melody out of
// the whole piece into a track of its own). One key plays both, so the copy goes: the part's
// note stays over an accompaniment's, the longer length is kept, and a note two tracks share
// belongs to the one with fewer notes, the melody, so that the tracks tell the hands apart.
void DropDoubledNotes(LearnSong& song)
{
    constexpr double SAME_MOMENT = 0.01;
    std::map<int, int> notesPerTrack;
    for (const LearnNote& note : song.notes)
        ++notesPerTrack[note.track];
    std::vector<LearnNote> kept;
    kept.reserve(song.notes.size());
    for (const LearnNote& note : song.notes) {
        // Notes are by start: only the last few kept can start with this one.
        LearnNote* twin = nullptr;
        for (auto other = kept.rbegin(); other != kept.rend() && note.start - other->start < SAME_MOMENT; ++other)
            if (other->pitch == note.pitch)
                twin = &*other;
        if (!twin) {
            kept.push_back(note);
            continue;
        }
        if (twin->accompaniment && !note.accompaniment) {
            *twin = note;
        } else if (twin->accompaniment == note.accompaniment) {
            twin->length = std::max(twin->length, note.length);
            if (notesPerTrack[note.track] < notesPerTrack[twin->track])
                twin->track = note.track;
        }
    }
    song.notes = std::move(kept);
}

} // namespace

int LearnSong::BarAt(double seconds) const
{
    const auto after = std::upper_bound(bars.begin(), bars.end(), seconds);
    return after == bars.begin() ? 0 : static_cast<int>(after - bars.begin()) - 1;
}

std::size_t LearnSong::FirstNoteFrom(double seconds) const
{
    return static_cast<std::size_t>(
        std::lower_bound(notes.begin(), notes.end(), seconds, [](const LearnNote& note, double time) { return note.start < time; }) - notes.begin());
}

std::size_t LearnSong::PartNoteCount() const
{
    return static_cast<std::size_t>(std::count_if(notes.begin(), notes.end(), [](const LearnNote& note) { return !note.accompaniment; }));
}

LearnSong MakeLearnSong(const Midi::MidiFile& file, const LearnSongOptions& options)
{
    LearnSong song;
    const Midi::TempoMap tempo = file.GetTempoMap();
    std::uint64_t lastTick = 0;
    for (const Midi::MidiNote& note : file.Notes()) {
        // Channel 10 is the drum kit: there is no key for it on a piano.
        if (note.channel == 9)
            continue;
        LearnNote learn;
        learn.start = Seconds(tempo, note.startTick);
        learn.length = std::max(LearnSong::MIN_NOTE_SECONDS, Seconds(tempo, note.endTick) - learn.start);
        learn.pitch = note.noteNumber;
        learn.velocity = std::max<std::uint8_t>(1, note.velocity);
        learn.track = static_cast<std::int16_t>(note.track);
        learn.accompaniment = options.track >= 0 && note.track != options.track;
        song.notes.push_back(learn);
        lastTick = std::max(lastTick, note.endTick);
        song.lowest = std::min<int>(song.lowest, note.noteNumber);
        song.highest = std::max<int>(song.highest, note.noteNumber);
    }
    std::stable_sort(song.notes.begin(), song.notes.end(),
        [](const LearnNote& a, const LearnNote& b) { return a.start != b.start ? a.start < b.start : a.pitch < b.pitch; });
    DropDoubledNotes(song);
    for (const LearnNote& note : song.notes)
        song.length = std::max(song.length, note.End());
    MarkBars(song, file, tempo, lastTick);
    for (LearnNote& note : song.notes)
        note.bar = song.BarAt(note.start);
    AssignHands(song, options.splitNote);
    return song;
}

void AssignHands(LearnSong& song, int splitNote)
{
    song.splitNote = splitNote;
    // The part's tracks, each with the sum of its pitches, to tell the higher one.
    std::map<int, std::pair<double, int>> tracks;
    for (const LearnNote& note : song.notes)
        if (!note.accompaniment) {
            auto& [sum, count] = tracks[note.track];
            sum += note.pitch;
            ++count;
        }
    song.handsFromTracks = tracks.size() == 2;
    int rightTrack = -1;
    if (song.handsFromTracks) {
        const auto& [first, firstSum] = *tracks.begin();
        const auto& [second, secondSum] = *std::next(tracks.begin());
        rightTrack = firstSum.first / firstSum.second >= secondSum.first / secondSum.second ? first : second;
    }
    for (LearnNote& note : song.notes) {
        if (song.handsFromTracks)
            note.hand = note.track == rightTrack ? Hand::Right : Hand::Left;
        else
            note.hand = note.pitch >= splitNote ? Hand::Right : Hand::Left;
    }
}

} // namespace Velto::Learn
