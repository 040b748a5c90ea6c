// A MIDI file of the player's own, read for the --play mode: good files, one-track files, and
// files that cannot be played, which give a message and never a crash.

#include "platform/core/Log.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"
#include "tilegame/play/LocalSong.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

using namespace Velto;
using Velto::Testing::SmfBuilder;

namespace {

// Puts the bytes in the folder under the given name and returns the full path, ready for the
// loader. Opening truncates, so writing the same name twice replaces the earlier file; the
// changed-song check below relies on that.
std::filesystem::path WriteFile(const Testing::TempDir& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::filesystem::path path = folder.Path() / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // path is returned. A named stream would still be open while the return value is made.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(LocalSongTest, ATwoTrackFileBecomesALevelWithATileLengthFromItsMelody)
{
    SmfBuilder smf(96);
    // 500000 microseconds a quarter note is 120 BPM. Note takes start tick, length in ticks and
    // pitch.
    smf.AddTrack().Tempo(0, 500000).Note(0, 192, 48).Note(192, 192, 43);
    // The reference is kept because a note is added to this track after the first Build, to make
    // the changed file.
    auto& melody = smf.AddTrack();
    // Notes start every 48 ticks. Those at i = 0, 5, 10 and 15 last 96 and the other sixteen last
    // 48, so 48 is the common length the loader should find. A 96-tick note overlaps its
    // successor, but the same pitch returns only after 7 * 48 = 336 ticks, so no pitch overlaps
    // itself.
    for (int i = 0; i < 20; ++i)
        melody.Note(static_cast<std::uint64_t>(i) * 48, i % 5 == 0 ? 96 : 48, 60 + i % 7);
    Testing::TempDir folder;
    const Pellora::LocalSong song = Pellora::LoadLocalSong(WriteFile(folder, "my_song-2.mid", smf.Build()));
    ASSERT_TRUE(song.level) << song.error;
    EXPECT_EQ(song.level->noteData.size(), 20u);
    EXPECT_EQ(song.level->playbackData.size(), 2u);
    EXPECT_EQ(song.level->songData.tickPerTile, 48) << "most notes make ordinary tiles";
    EXPECT_EQ(song.level->songData.name, "My Song 2");
    EXPECT_FLOAT_EQ(song.level->songData.maxBPM, 2 * song.level->BPM);
    // rfind with position 0 can match only at the start, so this is a prefix test. What follows
    // the prefix is left open here and compared as part of the whole key below.
    EXPECT_EQ(song.level->songData.storeID.rfind("local-my-song-2-", 0), 0u);

    // The length given wins; a changed file gets another key, so its tiles are built afresh.
    const Pellora::LocalSong given = Pellora::LoadLocalSong(folder.Path() / "my_song-2.mid", 96);
    EXPECT_EQ(given.level->songData.tickPerTile, 96);
    // The last melody note starts at 19 * 48 = 912 and ends at 960, so a note at 2000 only adds to
    // the song. The file name stays the same, so a different key must come from the content.
    melody.Note(2000, 48, 72);
    const Pellora::LocalSong changed = Pellora::LoadLocalSong(WriteFile(folder, "my_song-2.mid", smf.Build()));
    EXPECT_NE(changed.level->songData.storeID, song.level->songData.storeID);
}

TEST(LocalSongTest, AOneTrackFilePlaysThatTrackForTilesAndSound)
{
    SmfBuilder smf(480);
    // Two of the three notes last 480 ticks, which is the tile length expected below.
    smf.AddTrack().Note(0, 480, 60).Note(480, 480, 62).Note(960, 960, 64);
    Testing::TempDir folder;
    const Pellora::LocalSong song = Pellora::LoadLocalSong(WriteFile(folder, "solo.mid", smf.Build()));
    ASSERT_TRUE(song.level) << song.error;
    EXPECT_EQ(song.level->noteData.size(), 3u);
    EXPECT_EQ(song.level->playbackData, song.level->noteData);
    EXPECT_EQ(song.level->songData.tickPerTile, 480);
}

TEST(LocalSongTest, TheMelodyIsTrackOneOrTheTrackWithMostNotesFromMiddleCUp)
{
    // Tracks by the notes they hold: how many from middle C up, and how many below it.
    struct Track {
        int high;
        int low;
    };
    struct Case {
        const char* name;
        std::vector<Track> tracks;
        int asked;            // --track, or ANY_MELODY_TRACK
        int melody;           // the track the tiles come from, -1: refused
        bool trackZeroSounds; // the game's layout: track 0 alone sounds under the taps
    };
    const int ANY = Pellora::ANY_MELODY_TRACK;
    // Only notes from middle C up count for the automatic choice: in the third case track 3 wins
    // with 9 of them, though track 2 holds 14 notes in all against 10. A track asked for needs no
    // high notes, as the one with 0 high and 7 low shows.
    for (const Case& c : { Case { "the game's own layout", { { 4, 8 }, { 10, 0 } }, ANY, 1, true },
             Case { "a conductor track first", { { 0, 0 }, { 6, 2 }, { 2, 9 } }, ANY, 1, false },
             Case { "track 1 silent: the highest-lying track", { { 3, 3 }, { 0, 0 }, { 2, 12 }, { 9, 1 } }, ANY, 3, false },
             Case { "a tie keeps the lower track", { { 0, 0 }, { 0, 0 }, { 5, 0 }, { 5, 3 } }, ANY, 2, false },
             Case { "one track", { { 5, 5 } }, ANY, 0, false }, Case { "the track asked for", { { 4, 8 }, { 10, 0 }, { 0, 7 } }, 2, 2, false },
             Case { "an empty track asked for", { { 4, 8 }, { 10, 0 }, { 0, 0 } }, 2, -1, false },
             Case { "a track the file lacks", { { 4, 8 }, { 10, 0 } }, 5, -1, false } }) {
        SmfBuilder smf(96);
        std::size_t total = 0;
        for (const Track& track : c.tracks) {
            auto& out = smf.AddTrack();
            std::uint64_t tick = 0;
            // tick runs on into the next loop, so the low notes follow the high ones and no two
            // overlap. The pitches stay within 60 to 71 here and 48 to 59 there, so neither loop
            // crosses middle C.
            for (int i = 0; i < track.high; ++i, tick += 96)
                out.Note(tick, 96, 60 + i % 12);
            for (int i = 0; i < track.low; ++i, tick += 96)
                out.Note(tick, 96, 59 - i % 12);
            total += static_cast<std::size_t>(track.high + track.low);
        }
        // A new folder for each case, as every case writes the same file name.
        Testing::TempDir folder;
        const Pellora::LocalSong song = Pellora::LoadLocalSong(WriteFile(folder, "song.mid", smf.Build()), 96, c.asked);
        if (c.melody < 0) {
            EXPECT_FALSE(song.level) << c.name;
            EXPECT_NE(song.error.find("has no notes in track " + std::to_string(c.asked)), std::string::npos) << c.name << ": " << song.error;
            // A refused case has no level to look at, and its melody of -1 must not reach the
            // index into c.tracks below.
            continue;
        }
        ASSERT_TRUE(song.level) << c.name << ": " << song.error;
        EXPECT_EQ(song.melodyTrack, c.melody) << c.name;
        const Track& melody = c.tracks[static_cast<std::size_t>(c.melody)];
        EXPECT_EQ(song.level->noteData.size(), static_cast<std::size_t>(melody.high + melody.low)) << c.name;
        const Track& first = c.tracks[0];
        // In the first case only track 0 sounds, 4 + 8 = 12 notes; in the second all tracks do, 8
        // + 11 = 19.
        EXPECT_EQ(song.level->playbackData.size(), c.trackZeroSounds ? static_cast<std::size_t>(first.high + first.low) : total)
            << c.name << ": the taps sound track 0 in the game's layout, every track otherwise";
    }
}

TEST(LocalSongTest, TheTracksToChooseFromHaveNotesAndReadableNames)
{
    SmfBuilder smf(96);
    smf.AddTrack().TrackName(0, "Conductor").Tempo(0, 500000);
    smf.AddTrack().TrackName(0, "  Strings\t");
    // C9 followed by a plain letter is not valid UTF-8, so the name has to be converted: C9
    // becomes C3 89 and E9 becomes C3 A9. A hex escape takes in every hex digit after it; these
    // end only because l and g are not hex digits.
    smf.AddTrack().TrackName(0, "\xC9l\xE9gie").Note(0, 96, 72).Note(96, 96, 74);        // Latin-1, as older programs write
    smf.AddTrack().TrackName(0, "\xE3\x83\x94\xE3\x82\xA2\xE3\x83\x8E").Note(0, 96, 50); // UTF-8 kept
    smf.AddTrack().Note(0, 96, 40).Note(96, 96, 41).Note(192, 96, 42);
    Testing::TempDir folder;
    const Pellora::LocalTracks listed = Pellora::ListLocalTracks(WriteFile(folder, "suite.mid", smf.Build()));
    // The tracks without notes, 0 and 1, are left out, but the others keep their numbers from the
    // file. Stopping here on a wrong size also keeps the loop's index in range.
    ASSERT_EQ(listed.tracks.size(), 3u);
    const std::vector<std::tuple<int, std::string, int>> expected { { 2, "\xC3\x89l\xC3\xA9gie", 2 },
        { 3, "\xE3\x83\x94\xE3\x82\xA2\xE3\x83\x8E", 1 }, { 4, "", 3 } };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::tuple(listed.tracks[i].index, listed.tracks[i].name, listed.tracks[i].notes), expected[i]) << i;
    // Track 2 has two notes from middle C up; tracks 3 and 4 lie wholly below it, so track 4's
    // three notes do not win.
    EXPECT_EQ(listed.automatic, 2);
    EXPECT_TRUE(listed.NeedsChoice());

    // Track 1 with notes, or a single track with notes: nothing to ask.
    SmfBuilder own(96);
    own.AddTrack().Note(0, 96, 48);
    own.AddTrack().Note(0, 96, 72);
    EXPECT_FALSE(Pellora::ListLocalTracks(WriteFile(folder, "own.mid", own.Build())).NeedsChoice());
    SmfBuilder single(96);
    single.AddTrack().Tempo(0, 500000);
    single.AddTrack();
    single.AddTrack().Note(0, 96, 72);
    EXPECT_FALSE(Pellora::ListLocalTracks(WriteFile(folder, "single.mid", single.Build())).NeedsChoice());
    EXPECT_TRUE(Pellora::ListLocalTracks(folder.Path() / "missing.mid").tracks.empty());
}

TEST(LocalSongTest, APlayersFileWithStrayNoteOffsPlaysWithAWarning)
{
    SmfBuilder smf(96);
    // Pitch 50 was never started, so its note-off closes nothing.
    smf.AddTrack().Note(0, 192, 48).NoteOff(400, 50);
    // The first note already ends at tick 96, so the extra note-off there finds pitch 60 closed.
    // With the one in the other track that makes the 2 in the warning.
    smf.AddTrack().Note(0, 96, 60).NoteOff(96, 60).Note(96, 96, 62);
    Testing::TempDir folder;
    // Must be alive before the load, which is when the warning is logged.
    Platform::LogCapture log;
    const Pellora::LocalSong song = Pellora::LoadLocalSong(WriteFile(folder, "slips.mid", smf.Build()));
    ASSERT_TRUE(song.level) << song.error;
    EXPECT_EQ(song.level->noteData.size(), 2u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Skipped 2 note-offs that closed no note"));
}

TEST(LocalSongTest, FilesThatCannotBePlayedSaySo)
{
    Testing::TempDir folder;
    SmfBuilder empty(96);
    empty.AddTrack().Tempo(0, 500000);
    empty.AddTrack();
    // Chords of four and more make no tile: a run of such a file would never end.
    SmfBuilder chordWall(480);
    chordWall.AddTrack().Note(0, 480, 48);
    chordWall.AddTrack().Note(0, 480, 60).Note(0, 480, 64).Note(0, 480, 67).Note(0, 480, 72);
    struct Case {
        std::filesystem::path file;
        const char* message;
        int tickPerTile { 0 };
    };
    // A directory with a song's name exists, so it must get a message of its own and not the one
    // for a missing file.
    std::filesystem::create_directory(folder / "folder.mid");
    // The list is built whole before the first pass, so all the files are written by then. The
    // chord wall gives its tile length because the message repeats that number.
    for (const Case& c : { Case { folder.Path() / "missing.mid", "Cannot read" }, Case { folder / "folder.mid", "folder.mid: not a file" },
             Case { WriteFile(folder, "text.mid", { 'h', 'e', 'l', 'l', 'o' }), "is not a song file that can be played" },
             Case { WriteFile(folder, "silent.mid", empty.Build()), "has no notes" },
             Case { WriteFile(folder, "chord-wall.mid", chordWall.Build()), "makes no tiles with 480 ticks per tile", 480 } }) {
        const Pellora::LocalSong song = Pellora::LoadLocalSong(c.file, c.tickPerTile);
        EXPECT_FALSE(song.level) << c.file;
        EXPECT_NE(song.error.find(c.message), std::string::npos) << song.error;
    }
}

} // namespace
