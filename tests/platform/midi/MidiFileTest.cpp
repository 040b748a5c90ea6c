/*
 * Builds MIDI files byte by byte in memory and checks how the reader turns them into events, notes
 * and times. Well-formed files come first, then a table of damaged ones that must each be refused
 * with a MidiError, then the tempo map and the pairing of notes. The builder takes events with
 * absolute ticks, in any order within a track, and writes the chunks; its extra switches produce
 * unusual or broken encodings. Apart from the last test, nothing touches the disk.
 */
#include "platform/midi/MidiError.h"
#include "platform/midi/MidiFile.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velto::Platform::Midi {
namespace {

using Testing::SmfBuilder;
using Bytes = SmfBuilder::Bytes;

// A channel event reduced to plain values, so that whole tracks can be compared with == and
// printed order matters as much as content.
struct Seen {
    std::uint64_t tick;
    EventKind kind;
    int channel;
    int data1;
    int data2;
    bool operator==(const Seen&) const = default;
};

// Leaves out meta and SysEx events, so the end-of-track event and track names do not disturb the
// counts and lists compared below.
std::vector<Seen> ChannelEvents(const MidiFile& file, int track)
{
    std::vector<Seen> seen;
    for (const MidiEvent& e : file.TrackEvents(track))
        if (e.IsChannelEvent())
            seen.push_back({ e.tick, e.kind, e.channel, e.data1, e.data2 });
    return seen;
}

// Running status and note-offs written as velocity-0 note-ons change the bytes, never the events.
class EncodingTest : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

// One list of events is written in each of the four encodings and must read back the same. The one
// permitted difference is the release velocity.
TEST_P(EncodingTest, EventsKeepFileOrderTicksAndData)
{
    auto [running, zeroOffs] = GetParam();
    SmfBuilder smf(96);
    smf.AddTrack().Tempo(0, 600000).TrackName(0, "x");
    smf.AddTrack()
        .NoteOn(0, 60, 100)
        .NoteOn(0, 64, 90)
        .Controller(10, 7, 99, 2)
        .NoteOff(96, 60)
        .ProgramChange(96, 5, 3)
        .ChannelPressure(100, 40, 3)
        .PitchBend(200000, 0x2000, 9)
        .NoteOff(200000, 64);
    smf.RunningStatus(running).NoteOffsAsZeroVelocity(zeroOffs);
    MidiFile file(smf.Build());

    ASSERT_EQ(file.TrackCount(), 2);
    EXPECT_EQ(file.TicksPerQuarterNote(), 96);
    // A release written as a note-on of velocity 0 has no room for a release velocity, so it reads
    // as 0; a real note-off carries the builder's default of 64.
    int offVelocity = zeroOffs ? 0 : 64;
    std::vector<Seen> expected {
        { 0, EventKind::NoteOn, 0, 60, 100 },
        { 0, EventKind::NoteOn, 0, 64, 90 },
        { 10, EventKind::Controller, 2, 7, 99 },
        { 96, EventKind::NoteOff, 0, 60, offVelocity },
        { 96, EventKind::ProgramChange, 3, 5, 0 },
        { 100, EventKind::ChannelPressure, 3, 40, 0 },
        { 200000, EventKind::PitchBend, 9, 0x00, 0x40 },
        { 200000, EventKind::NoteOff, 0, 64, offVelocity },
    };
    // Releases must be NoteOff in both encodings. One-byte messages leave data2 at 0, and the bend
    // 0x2000 splits into its low seven bits, 0x00, and its high seven, 0x40. The jump from tick
    // 100 to 200000 also makes a delta time of three bytes.
    EXPECT_EQ(ChannelEvents(file, 1), expected);
    EXPECT_TRUE(ChannelEvents(file, 0).empty());
    // A track number past the last gives an empty list and does not throw.
    EXPECT_TRUE(file.TrackEvents(2).empty());
}

// Two flags with two values each give four runs.
INSTANTIATE_TEST_SUITE_P(Midi, EncodingTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(MidiFileTest, MetaEventsComeTrackByTrackInFileOrder)
{
    SmfBuilder smf(480);
    // The later tempo is given first on purpose: the builder writes events by tick, so the file
    // holds tick 0 before tick 960.
    smf.AddTrack().Tempo(960, 400000).Tempo(0, 500000);
    smf.AddTrack().Tempo(0, 300000).TimeSignature(0, 6, 3);
    MidiFile file(smf.Build());

    auto tempos = file.MetaEvents(MetaType::Tempo);
    ASSERT_EQ(tempos.size(), 3u);
    EXPECT_EQ(tempos[0].track, 0);
    EXPECT_EQ(TempoValue(tempos[0]), 500000u); // file order is tick order within a track
    EXPECT_EQ(TempoValue(tempos[1]), 400000u);
    // Tracks are not merged by time: this change is at tick 0, yet it follows the first track's
    // change at tick 960.
    EXPECT_EQ(tempos[2].track, 1);
    EXPECT_EQ(TempoValue(tempos[2]), 300000u);

    auto signature = file.FirstMetaEvent(MetaType::TimeSignature);
    ASSERT_NE(signature.event, nullptr);
    EXPECT_EQ(signature.track, 1);
    // The denominator is stored as a power of two, so 6 and 3 mean 6/8; the 24 and 8 after them
    // are filled in by the builder.
    EXPECT_EQ(Bytes(signature.data.begin(), signature.data.end()), (Bytes { 6, 3, 24, 8 }));
    // A type the file does not hold gives a null event, so callers have to check `event` before
    // using the rest.
    EXPECT_EQ(file.FirstMetaEvent(MetaType::KeySignature).event, nullptr);
}

TEST(MidiFileTest, BothSysExFormsKeepTheirData)
{
    SmfBuilder smf(96);
    // The 0xF7 at the end of the first message is part of its data and must be kept. The escape
    // form carries raw bytes without such an ending.
    smf.AddTrack().SysEx(0, { 0x7E, 0x7F, 0x09, 0x01, 0xF7 }).SysExEscape(5, { 0xF3, 0x01 }).NoteOn(5, 60).NoteOff(10, 60);
    // Running status is switched on so that the note events after the SysEx are also checked in
    // that encoding.
    MidiFile file(smf.RunningStatus().Build());

    auto events = file.TrackEvents(0);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].kind, EventKind::SysEx);
    EXPECT_EQ(Bytes(file.Data(events[0]).begin(), file.Data(events[0]).end()), (Bytes { 0x7E, 0x7F, 0x09, 0x01, 0xF7 }));
    EXPECT_EQ(events[1].kind, EventKind::SysExEscape);
    EXPECT_EQ(events[1].tick, 5u);
    EXPECT_EQ(Bytes(file.Data(events[1]).begin(), file.Data(events[1]).end()), (Bytes { 0xF3, 0x01 }));
    EXPECT_EQ(events[2].kind, EventKind::NoteOn);
}

// With the top bit set, the division is in the SMPTE form. Division() gives the raw value, and the
// tick count is its low 15 bits: 0xE728 - 0x8000 = 0x6728.
TEST(MidiFileTest, SmpteDivisionCountsItsLowBitsAsTicks)
{
    SmfBuilder smf;
    smf.Division(0xE728).AddTrack().Note(0, 10, 60);
    MidiFile file(smf.Build());
    EXPECT_EQ(file.Division(), 0xE728);
    EXPECT_EQ(file.TicksPerQuarterNote(), 0x6728);
}

TEST(MidiFileTest, TrackEndsAtItsEndOfTrackEventOrAtItsChunkEnd)
{
    SmfBuilder smf(96);
    smf.AddTrack().Note(0, 10, 60).TrailingBytes({ 0x00, 0xF4, 0xFF, 0xFF }); // garbage after the end is not read
    smf.AddTrack().Note(0, 10, 62).WithoutEndOfTrack();
    smf.ExtraChunk("XFIH", { 1, 2, 3 }); // chunks after the tracks are not read either
    MidiFile file(smf.Build());
    // One note is two events, its on and its off, so 2 means that the garbage added nothing and
    // the missing end marker lost nothing.
    EXPECT_EQ(ChannelEvents(file, 0).size(), 2u);
    EXPECT_EQ(ChannelEvents(file, 1).size(), 2u);
}

struct Malformed {
    const char* name;
    // A function rather than the bytes themselves, so the file is built when its test runs and not
    // when the table is registered.
    std::function<Bytes()> make;
};

// The smallest good file, for the cases that spoil single bytes: the header chunk fills bytes 0 to
// 13 and the track chunk starts at byte 14.
Bytes Simple()
{
    SmfBuilder smf(96);
    smf.AddTrack().Note(0, 10, 60);
    return smf.Build();
}

Bytes WithTrack(const std::function<void(SmfBuilder::Track&)>& fill)
{
    SmfBuilder smf(96);
    fill(smf.AddTrack());
    return smf.Build();
}

class MalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedTest, IsRefusedWithAMidiError)
{
    // Built outside the EXPECT_THROW, so an exception from the builder cannot pass for the
    // reader's refusal.
    Bytes bytes = GetParam().make();
    EXPECT_THROW(MidiFile file(bytes), MidiError);
}

// Each entry has one defect, named by its first field. The names become test names, so they must
// be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Midi, MalformedTest,
    ::testing::Values(Malformed { "Empty", [] { return Bytes {}; } },
        Malformed { "NotMThd",
            [] {
                Bytes b = Simple();
                b[0] = 'R';
                return b;
            } },
        Malformed { "HeaderCut",
            [] {
                Bytes b = Simple();
                // The header chunk takes 14 bytes, so a cut at 12 loses the division.
                b.resize(12);
                return b;
            } },
        Malformed { "HeaderLengthTooShort",
            [] {
                Bytes b = Simple();
                // Byte 7 is the lowest byte of the header's big-endian length, which is normally
                // 6; 4 leaves no room for the division.
                b[7] = 4;
                return b;
            } },
        Malformed { "HeaderLengthPastEnd",
            [] {
                Bytes b = Simple();
                // Byte 4 is the highest byte of the same length, so the header now claims about
                // two billion bytes.
                b[4] = 0x7F;
                return b;
            } },
        Malformed { "NotMTrk",
            [] {
                Bytes b = Simple();
                b[14 + 1] = 'X';
                return b;
            } },
        Malformed { "TrackPastEnd",
            [] {
                Bytes b = Simple();
                // The track's stated length is unchanged, so it now reaches one byte past the end
                // of the file.
                b.pop_back();
                return b;
            } },
        Malformed { "TrackMissing",
            [] {
                SmfBuilder s(96);
                s.AddTrack().Note(0, 1, 60);
                return s.ClaimedTrackCount(2).Build();
            } },
        Malformed { "AlienChunkAsTrack",
            [] {
                SmfBuilder s(96);
                s.ExtraChunk("XFIH", { 0 });
                return s.ClaimedTrackCount(1).Build();
            } },
        Malformed { "ZeroDivision",
            [] {
                SmfBuilder s(96);
                // The value is not zero itself, but its low 15 bits are, which would leave no
                // ticks to divide a quarter note by.
                s.Division(0x8000).AddTrack();
                return s.Build();
            } },
        Malformed { "DeltaOfFiveBytes", [] { return WithTrack([](auto& t) {
                                                 t.Raw(0, { 0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 1 });
                                             }); } },
        Malformed { "DeltaCutAtTrackEnd", [] { return WithTrack([](auto& t) { t.WithoutEndOfTrack().Raw(0, { 0x81 }); }); } },
        Malformed { "DataWithoutStatus", [] { return WithTrack([](auto& t) {
                                                  t.Raw(0, { 60, 100 });
                                              }); } },
        Malformed { "RunningStatusAfterMeta", [] { return WithTrack([](auto& t) {
                                                       // A meta event cancels running status. If it did
                                                       // not, 61 and 100 would be read as another note-on
                                                       // under the first note's status.
                                                       t.NoteOn(0, 60).TrackName(0, "a").Raw(0, { 61, 100 });
                                                   }); } },
        Malformed { "DataByteAbove127", [] { return WithTrack([](auto& t) {
                                                 // 0xC0 has its top bit set, which marks a status
                                                 // byte, so it cannot be the velocity.
                                                 t.Raw(0, { 0x90, 60, 0xC0 });
                                             }); } },
        Malformed { "ChannelEventCut", [] { return WithTrack([](auto& t) {
                                                // The end marker has to be left off: its delta time
                                                // of 0x00 would otherwise be taken for the missing
                                                // velocity.
                                                t.WithoutEndOfTrack().Raw(0, { 0x90, 60 });
                                            }); } },
        Malformed { "SystemCommonStatus", [] { return WithTrack([](auto& t) {
                                                   t.Raw(0, { 0xF2, 0, 0 });
                                               }); } },
        Malformed { "MetaLengthPastTrack", [] { return WithTrack([](auto& t) {
                                                    // The length byte 0x40 promises 64 bytes of text,
                                                    // and the track holds far fewer.
                                                    t.Raw(0, { 0xFF, 0x01, 0x40, 'a' });
                                                }); } },
        Malformed { "MetaCut", [] { return WithTrack([](auto& t) { t.WithoutEndOfTrack().Raw(0, { 0xFF }); }); } },
        Malformed { "SysExPastTrack", [] { return WithTrack([](auto& t) {
                                               t.Raw(0, { 0xF0, 0x7F });
                                           }); } },
        Malformed { "ShortTempo", [] { return WithTrack([](auto& t) {
                                           // A tempo is a three-byte number, so two bytes cannot
                                           // be read as one.
                                           t.Meta(0, 0x51, { 7, 0xA1 });
                                       }); } },
        Malformed { "ShortTimeSignature", [] { return WithTrack([](auto& t) {
                                                   t.Meta(0, 0x58, { 4, 2, 24 });
                                               }); } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TempoMapTest, ConvertsTicksThroughEveryChangeToTheMicrosecond)
{
    SmfBuilder smf(480);
    smf.AddTrack().Tempo(0, 500000).Tempo(960, 250000);
    smf.AddTrack().Tempo(1440, 1000000).Note(0, 1, 60);
    // Changes from every track are merged by tick, so the one on the second track ends up last, at
    // 1440.
    TempoMap map = MidiFile(smf.Build()).GetTempoMap();

    ASSERT_EQ(map.Changes().size(), 3u);
    EXPECT_EQ(map.Changes()[2].tick, 1440u);
    EXPECT_EQ(map.TempoAt(959), 500000u);
    // A change holds from its own tick on: tick 959 still has the old tempo and 960 the new one.
    EXPECT_EQ(map.TempoAt(960), 250000u);
    using std::chrono::microseconds;
    EXPECT_EQ(map.TimeOf(0), microseconds(0));
    EXPECT_EQ(map.TimeOf(960), microseconds(1000000));
    // Two quarter notes at 500000 make 1000000, and one more at 250000 makes 1250000.
    EXPECT_EQ(map.TimeOf(1440), microseconds(1250000));
    EXPECT_EQ(map.TimeOf(1441), microseconds(1250000 + 2083)); // 1000000 / 480 = 2083.33, truncated
}

TEST(TempoMapTest, DefaultsTo120QuarterNotesAMinuteUntilTheFirstChange)
{
    SmfBuilder smf(3);
    smf.AddTrack().Tempo(6, 1000000).Note(0, 1, 60);
    TempoMap map = MidiFile(smf.Build()).GetTempoMap();
    // The default tempo is an entry of its own ahead of the file's change, which makes two.
    ASSERT_EQ(map.Changes().size(), 2u);
    EXPECT_EQ(map.Changes()[0].microsecondsPerQuarterNote, TempoMap::DEFAULT_TEMPO);
    EXPECT_EQ(map.TimeOf(1), std::chrono::microseconds(166666));
    // Fractions are cut once per stretch, not once per tick: the six ticks before the change are
    // exactly two quarter notes, 1000000, where six times the truncated 166666 would give 999996.
    EXPECT_EQ(map.TimeOf(7), std::chrono::microseconds(1000000 + 333333));
}

TEST(MidiFileTest, NotesOfAllTracksComeInStartOrderPairedFirstInFirstOut)
{
    SmfBuilder smf(96);
    smf.AddTrack().Note(50, 10, 40);
    smf.AddTrack()
        .NoteOn(0, 60)
        .NoteOn(20, 60) // same note twice: the first off closes the first on
        .NoteOff(30, 60)
        .NoteOff(40, 60)
        .NoteOn(10, 60, 70, 1)
        .NoteOff(35, 60, 0, 1) // another channel pairs apart
        .NoteOff(45, 61)       // nothing to close: left out
        .NoteOn(90, 62);       // never closed: left out
    auto notes = MidiFile(smf.Build()).Notes();

    struct Expected {
        std::uint64_t start, end;
        int track, channel;
    };
    // Sorted by start across tracks, so the first track's note at 50 comes last. First in, first
    // out gives 0-30 and 20-40 for the repeated note; closing the newest first would give 20-30
    // and 0-40.
    std::vector<Expected> expected { { 0, 30, 1, 0 }, { 10, 35, 1, 1 }, { 20, 40, 1, 0 }, { 50, 60, 0, 0 } };
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].startTick, expected[i].start);
        EXPECT_EQ(notes[i].endTick, expected[i].end);
        EXPECT_EQ(notes[i].track, expected[i].track);
        EXPECT_EQ(notes[i].channel, expected[i].channel);
    }
    // The velocity is the note-on's 70 and not the 0 of its release.
    EXPECT_EQ(notes[1].velocity, 70);
}

TEST(MidiFileTest, ReadsFromAPathAndFailsOnAMissingFile)
{
    Testing::TempDir dir;
    SmfBuilder smf(96);
    smf.AddTrack().Note(0, 96, 60);
    smf.Write(dir / "song.mid");
    EXPECT_EQ(MidiFile::Read(dir / "song.mid").Notes().size(), 1u);
    // A file that cannot be opened raises the same type as a damaged one, so callers need one
    // handler for both.
    EXPECT_THROW(MidiFile::Read(dir / "missing.mid"), MidiError);
}

} // namespace
} // namespace Velto::Platform::Midi
