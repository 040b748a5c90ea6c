/*
 * Builds small MIDI files in memory, runs them through MidiParser::ParseNotesData and checks what
 * lands in MidiData. The parser takes its beat and time figures from the first tempo and signature
 * in track order, then pairs note-ons with note-offs inside a track and files the notes under the
 * track's index. A note-off that closes nothing throws unless the caller passes
 * StrayNoteOff::Skip, while a file the reader cannot make sense of raises the reader's own error.
 */
#include "content/MidiParser.h"
#include "platform/core/Log.h"
#include "platform/midi/MidiError.h"
#include "tests/support/SmfBuilder.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

using Testing::SmfBuilder;

// A null track list asks for all tracks. EXPECT is used because ASSERT cannot stand in a function
// that returns a value, so a failed parse is reported and the data still comes back.
MidiData Parse(const SmfBuilder& smf, const std::vector<int>* tracks = nullptr)
{
    MidiData data;
    EXPECT_EQ(MidiParser::ParseNotesData(smf.Build(), data, tracks), 0);
    return data;
}

// The tempo is in microseconds per quarter note and counts only when hasTempo is set. The
// denominator is a power of two as MIDI stores it: 1 is a half note, 2 a quarter, 3 an eighth.
struct TempoCase {
    const char* name;
    bool hasTempo;
    std::uint32_t tempo;
    int denominator; // -1: no time signature
    float bpm;
    int expectedDenominator;
};

class BeatsPerMinuteTest : public ::testing::TestWithParam<TempoCase> {};

TEST_P(BeatsPerMinuteTest, CountsBeatsOfTheSignatureFromTheFirstTempo)
{
    const TempoCase& c = GetParam();
    SmfBuilder smf(96);
    auto& conductor = smf.AddTrack();
    if (c.hasTempo)
        conductor.Tempo(0, c.tempo);
    // Zero would be a real signature (whole notes), so only the negative marker leaves the event
    // out.
    if (c.denominator >= 0)
        conductor.TimeSignature(0, 6, c.denominator);
    // The note starts at tick 96, exactly one quarter note in, so its onset equals the length of
    // one quarter.
    smf.AddTrack().Note(96, 96, 60);
    MidiData data = Parse(smf);
    EXPECT_EQ(data.beatsPerMinute, c.bpm);
    EXPECT_EQ(data.denominator, c.expectedDenominator);
    EXPECT_EQ(data.deltaTickPerQuarterNote, 96.0f);
    // Seconds always come from the tempo itself, whatever the signature does to the beat count.
    float tempo = c.hasTempo ? static_cast<float>(c.tempo) : 500000.0f;
    // EXPECT_EQ compares floats exactly, so the division and multiplication by 96 stay written out
    // to round as the parser does.
    EXPECT_EQ(data.notesData[1].at(0).timeAppear, (tempo / 1000000.0f) / 96.0f * 96.0f);
}

// Quarter notes per minute are cut to a whole number first, then scaled by the signature, then
// rounded half to even: 60000000 / 495867 is just over 121, halved to 60.5, giving 60. Without a
// tempo the default of 120 is not scaled, even when the signature counts eighths. A tempo of zero
// gives 0 beats.
INSTANTIATE_TEST_SUITE_P(MidiParser, BeatsPerMinuteTest,
    ::testing::Values(TempoCase { "NoTempoNoSignature", false, 0, -1, 120, 2 }, TempoCase { "NoTempoEighthBeat", false, 0, 3, 120, 3 },
        TempoCase { "QuarterBeat", true, 500000, 2, 120, 2 }, TempoCase { "EighthBeatDoubles", true, 500000, 3, 240, 3 },
        TempoCase { "HalfBeatHalves", true, 500000, 1, 60, 1 },
        TempoCase { "TruncatesBeforeRounding", true, 545455, 2, 109, 2 }, // 109.99999 quarter notes: 109, not 110
        TempoCase { "HalfGoesToEvenBelow", true, 495867, 1, 60, 1 },      // 121 quarters x 0.5 = 60.5
        TempoCase { "HalfGoesToEvenAbove", true, 487804, 1, 62, 1 },      // 123 quarters x 0.5 = 61.5
        TempoCase { "TempoZero", true, 0, 2, 0, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

// Had track 1's tempo of 250000 been used, the note at tick 400 would appear after 1 second: 4
// quarters of 0.25 s.
TEST(MidiParserTest, OnlyTheFirstTempoAndSignatureInTrackOrderCount)
{
    SmfBuilder smf(100);
    smf.AddTrack().Note(0, 100, 50).Tempo(200, 1000000).TimeSignature(200, 3, 3);
    smf.AddTrack().Tempo(0, 250000).TimeSignature(0, 2, 1).Note(400, 100, 60);
    MidiData data = Parse(smf);
    // Track 0's events come first even though track 1's sit at an earlier tick.
    EXPECT_EQ(data.beatsPerMinute, 120); // 60 quarter notes a minute, counted in eighths
    EXPECT_EQ(data.denominator, 3);
    EXPECT_FLOAT_EQ(data.notesData[1].at(0).timeAppear, 4.0f); // 400 ticks at the first tempo only
}

// At 600000 microseconds a quarter and 480 ticks a quarter, one tick lasts 0.00125 s: tick 960 is
// 1.2 s and 240 ticks last 0.3 s. Volume is the velocity divided by 127.
TEST(MidiParserTest, NoteFieldsComeFromItsOnAndOffEvents)
{
    SmfBuilder smf(480);
    smf.AddTrack().Tempo(0, 600000);
    smf.AddTrack().Note(960, 240, 72, 127).Note(1440, 0, 40, 64).NoteOn(2000, 41, 1);
    MidiData data = Parse(smf);
    const auto& notes = data.notesData.at(1);
    ASSERT_EQ(notes.size(), 2u); // the note never closed gives nothing
    const float secondsPerTick = (600000.0f / 1000000.0f) / 480.0f;
    EXPECT_EQ(notes[0].timeAppear, secondsPerTick * 960.0f);
    EXPECT_EQ(notes[0].nodeID, 72);
    EXPECT_EQ(notes[0].duration, secondsPerTick * 240.0f);
    EXPECT_EQ(notes[0].durationInTick, 240);
    EXPECT_EQ(notes[0].tickAppear, 960);
    EXPECT_EQ(notes[0].volume, 1.0f);
    EXPECT_EQ(notes[1].durationInTick, 0); // on and off at one tick
    EXPECT_EQ(notes[1].duration, 0.0f);
    EXPECT_EQ(notes[1].volume, 64.0f / 127.0f);
}

// A note-off closes the most recently opened note of its number. The one at tick 200 takes the
// note-on of tick 100, and the one at 300 is left with that of tick 0. The list follows the order
// of closing, so code that needs onset order has to sort it.
TEST(MidiParserTest, SameNumberPairsLastInFirstOutAcrossChannelsInNoteOffOrder)
{
    SmfBuilder smf(96);
    smf.AddTrack()
        .NoteOn(0, 60, 10)
        .NoteOn(100, 60, 20, 5) // another channel shares the stack of note 60
        .NoteOff(200, 60)
        .NoteOff(300, 60, 0, 3)
        .Note(150, 10, 62, 30);
    // Here the notes are closed by note-ons of velocity zero, which MIDI defines as note-offs.
    MidiData data = Parse(smf.NoteOffsAsZeroVelocity());
    const auto& notes = data.notesData.at(0);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].tickAppear, 150); // closed first, so listed first
    EXPECT_EQ(notes[1].tickAppear, 100);
    EXPECT_EQ(notes[1].durationInTick, 100);
    EXPECT_EQ(notes[2].tickAppear, 0);
    EXPECT_EQ(notes[2].durationInTick, 300);
}

// The figures are written and the old tracks dropped before the throw, so a caller that catches
// the error must not take its data as unchanged.
TEST(MidiParserTest, AStrayNoteOffFailsTheParseLeavingFiguresWritten)
{
    SmfBuilder smf(96);
    smf.AddTrack().Tempo(0, 1000000).Note(0, 10, 60);
    smf.AddTrack().Note(0, 10, 64).NoteOff(20, 64); // closed already: nothing open
    MidiData data;
    data.notesData[5] = { NoteData {} };
    EXPECT_THROW(MidiParser::ParseNotesData(smf.Build(), data, nullptr), MidiParseError);
    EXPECT_EQ(data.beatsPerMinute, 60);
    EXPECT_FALSE(data.notesData.contains(5));
}

TEST(MidiParserTest, SkippingStrayNoteOffsKeepsEveryPairedNoteAndWarnsOnce)
{
    SmfBuilder smf(96);
    smf.AddTrack().NoteOff(0, 50).Note(0, 96, 48);
    // The strays in this track are the second note-off of 64 at tick 20 and the one of 71 at tick
    // 200. With note 50 in track 0 that makes the three the warning counts.
    smf.AddTrack().Note(0, 10, 64).NoteOff(20, 64).Note(96, 48, 67).NoteOff(200, 71);
    Platform::LogCapture log;
    MidiData data;
    EXPECT_EQ(MidiParser::ParseNotesData(smf.Build(), data, nullptr, StrayNoteOff::Skip), 0);
    ASSERT_EQ(data.notesData.at(0).size(), 1u);
    EXPECT_EQ(data.notesData.at(0)[0].durationInTick, 96);
    ASSERT_EQ(data.notesData.at(1).size(), 2u);
    EXPECT_EQ(data.notesData.at(1)[1].nodeID, 67);
    EXPECT_EQ(data.notesData.at(1)[1].durationInTick, 48);
    EXPECT_EQ(log.Count("note-off"), 1) << "one warning for the file";
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Warning, "Skipped 3 note-offs that closed no note; the first: note-off of note 50 at tick 0 in track 0"));

    MidiData strict;
    EXPECT_THROW(MidiParser::ParseNotesData(smf.Build(), strict, nullptr, StrayNoteOff::Refuse), MidiParseError);
}

// The note-off would find note 60 open if the stacks outlived their track. They start empty for
// track 1, so it counts as stray and throws.
TEST(MidiParserTest, OpenNotesDoNotCarryIntoTheNextTrack)
{
    SmfBuilder smf(96);
    smf.AddTrack().NoteOn(0, 60);
    smf.AddTrack().NoteOff(10, 60);
    MidiData data;
    EXPECT_THROW(MidiParser::ParseNotesData(smf.Build(), data, nullptr), MidiParseError);
}

TEST(MidiParserTest, ChosenTracksOnlyAndOthersUntouched)
{
    SmfBuilder smf(96);
    smf.AddTrack().Note(0, 10, 60);
    smf.AddTrack().Note(0, 10, 62);
    smf.AddTrack().NoteOff(0, 1); // a stray note-off in a track not asked for does no harm
    // The file has no track 7. Asking for it is no error and adds no entry, so the result holds
    // track 1 alone.
    std::vector<int> tracks { 1, 7 };
    MidiData data;
    data.songName = "kept";
    data.delay = 2.5f;
    MidiParser::ParseNotesData(smf.Build(), data, &tracks);
    ASSERT_EQ(data.notesData.size(), 1u);
    EXPECT_EQ(data.notesData.at(1).at(0).nodeID, 62);
    EXPECT_EQ(data.songName, "kept");
    EXPECT_EQ(data.delay, 2.5f);

    // A file with a single track still files its notes under index 0.
    SmfBuilder single(96);
    single.AddTrack().Note(0, 10, 60);
    MidiData one = Parse(single);
    ASSERT_EQ(one.notesData.size(), 1u);
    EXPECT_TRUE(one.notesData.contains(0));
}

TEST(MidiParserTest, AMalformedFileRaisesTheReadersError)
{
    SmfBuilder smf(96);
    smf.AddTrack().Note(0, 10, 60);
    auto bytes = smf.Build();
    // Spoils the first letter of the "MThd" header. The error is then a MidiError from the reader,
    // not the MidiParseError used for stray note-offs.
    bytes[0] = 'X';
    MidiData data;
    EXPECT_THROW(MidiParser::ParseNotesData(bytes, data, nullptr), Platform::Midi::MidiError);
}

} // namespace
} // namespace Velto::Pellora
