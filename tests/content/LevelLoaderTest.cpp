/*
 * Runs the level loader against a local HTTP server and checks how each load ends: a parsed level,
 * a parse failure, a download error, or silence after a cancel or a newer load. A test serves a
 * file, starts the load and steps the engine in real time until a final event arrives. The events
 * are gathered in one record, which is cleared before each load so that results do not mix. The
 * shared downloader's index and the data folder then show what was kept.
 */
#include "content/LevelLoader.h"

#include "content/AssetDownloader.h"
#include "tests/content/DownloadTestSupport.h"
#include "tests/support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <optional>

namespace Velto::Pellora {
namespace {

using Testing::SmfBuilder;

// Everything the loader's three events said.
struct Heard {
    std::vector<float> progress;
    // Optional values separate an event that never came from one that came with an empty text or
    // with false.
    std::optional<std::string> error;
    std::optional<bool> parsed;
    LevelDataModel level;
    // Counted as well as stored, so that a result reported twice is noticed.
    int parsedCount { 0 };
    // Progress does not end a load; an error or a parse result of either kind does.
    bool Ended() const { return error || parsed; }
};

class LevelLoaderTest : public Testing::DownloadTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because it provides the engine the loader's object is created
        // in.
        DownloadTest::SetUp();
        loader = &engine->CreateObject("Progress").AddComponent<LevelLoader>();
        loader->OnDownloadSongProgress.Subscribe([this](float p) { heard.progress.push_back(p); });
        loader->OnDownloadSongError.Subscribe([this](const std::string& e) { heard.error = e; });
        loader->OnSongParsed.Subscribe([this](bool ok, const LevelDataModel* level) {
            heard.parsed = ok;
            ++heard.parsedCount;
            EXPECT_EQ(ok, level != nullptr);
            // The level is copied so that it can be examined after the event is over.
            if (level)
                heard.level = *level;
        });
    }

    SongDataModel Song(const std::string& url, int version = 1) const
    {
        SongDataModel song;
        song.name = "Test Song";
        song.storeID = "test_song";
        song.songURL = url;
        song.version = version;
        return song;
    }

    // Starts a load and waits up to ten seconds of real time for its end. A failed assertion here
    // leaves only this helper, and the calling test goes on.
    void Load(const SongDataModel& song)
    {
        heard = {};
        loader->DownLoadAndCacheSongData(song);
        ASSERT_TRUE(StepInRealTime([&] { return heard.Ended(); }));
    }

    LevelLoader* loader { nullptr }; // lives with its object for the whole test
    Heard heard;
};

TEST_F(LevelLoaderTest, TrackOneIsTheMelodyAndTrackZeroThePlayback)
{
    SmfBuilder smf(96);
    // 400000 microseconds per quarter note give 60000000 / 400000 = 150 beats per minute, the BPM
    // expected below. The three notes of this track must come back as playback data, and the two
    // of the next as note data starting with pitch 72.
    smf.AddTrack().Tempo(0, 400000).TimeSignature(0, 3, 2).Note(0, 96, 48).Note(96, 96, 52).Note(192, 96, 55);
    smf.AddTrack().Note(0, 96, 72).Note(96, 96, 74);
    const SongDataModel song = Song(server.Put("song.mid", smf.Build()));

    Load(song);
    ASSERT_EQ(heard.parsed, true) << heard.error.value_or("");
    EXPECT_EQ(heard.level.songData, song);
    ASSERT_EQ(heard.level.noteData.size(), 2u);
    EXPECT_EQ(heard.level.noteData[0].nodeID, 72);
    EXPECT_EQ(heard.level.playbackData.size(), 3u);
    EXPECT_EQ(heard.level.BPM, 150.0f);
    EXPECT_EQ(heard.level.tickPerQuarterNote, 96);
    EXPECT_EQ(heard.level.denominator, 2);
    ASSERT_FALSE(heard.progress.empty());
    EXPECT_LE(heard.progress.back(), 1.0f);
}

TEST_F(LevelLoaderTest, SongsThatCannotBeParsedReportFailureAndAreNotKept)
{
    SmfBuilder oneTrack(96);
    oneTrack.AddTrack().Note(0, 96, 60);
    SmfBuilder strayNoteOff(96);
    // The empty first track gives the file its two tracks, so the failure comes from the note-off
    // at tick 10, which has no sounding note to end.
    strayNoteOff.AddTrack();
    strayNoteOff.AddTrack().NoteOff(10, 60);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files {
        { "single track", oneTrack.Build() },
        { "not a song file", { 'h', 'e', 'l', 'l', 'o' } },
        { "note-off without note-on", strayNoteOff.Build() },
    };
    for (const auto& [what, bytes] : files) {
        const std::string url = server.Put("bad.mid", bytes);
        Load(Song(url));
        EXPECT_EQ(heard.parsed, false) << what;
        EXPECT_EQ(heard.parsedCount, 1) << what;
        // A retry downloads the file again rather than failing on the same stored bytes.
        EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(url), 0u) << what;
        EXPECT_TRUE(DataFiles().size() <= 1u) << what << ": only the index may stay";
    }
}

TEST_F(LevelLoaderTest, ADownloadFailureIsTheErrorEvent)
{
    Load(Song(server.Url("/files/missing.mid")));
    EXPECT_EQ(heard.error, "HTTP 404");
    EXPECT_FALSE(heard.parsed.has_value());
}

TEST_F(LevelLoaderTest, ANewLoadSupersedesOneStillRunning)
{
    // The first file trickles in for about 300 ms; its bytes are no song.
    server.trickleGapMs = 30;
    const std::string slowUrl = server.Url("/trickle");
    // Started without waiting, so it is still running when Load() clears the record and asks for
    // the second song.
    loader->DownLoadAndCacheSongData(Song(slowUrl));
    SmfBuilder smf(96);
    smf.AddTrack().Note(0, 96, 48);
    smf.AddTrack().Note(0, 96, 72);
    const SongDataModel second = Song(server.Put("second.mid", smf.Build()));
    Load(second);
    ASSERT_EQ(heard.parsed, true);
    EXPECT_EQ(heard.level.songData.songURL, second.songURL);

    heard = {};
    // The condition never holds, so this simply steps for 0.8 seconds, long enough for the slow
    // file to finish.
    StepInRealTime([] { return false; }, 0.8);
    // The index entry proves that the first download did complete. Without that, the silence
    // checked next could just mean it was still running.
    ASSERT_EQ(AssetDownloader::Instance().Database().assets.count(slowUrl), 1u) << "the first download did not end";
    EXPECT_FALSE(heard.Ended()) << "the superseded load still reported";
    EXPECT_EQ(loader->LevelData().songData.songURL, second.songURL);
}

// The song's bounds: a body past the song bound, and a drip below the least rate. Neither
// leaves a file in the data folder (the index aside) nor an entry in the index.
TEST_F(LevelLoaderTest, ASongPastItsBoundOrBelowTheLeastRateFailsAndLeavesNothing)
{
    // Both limits are lowered before the first load so that the cases end quickly: 262144 bytes
    // for the size and one second for the time-out.
    loader->maxSongFileBytes = 256 * 1024;
    loader->downloadTimeout = 1.0f;
    const std::vector<std::pair<std::string, std::string>> cases {
        { "/endless", LevelLoader::TOO_LARGE_ERROR },
        { "/huge", LevelLoader::TOO_LARGE_ERROR },
        { "/drip", AssetDownloader::TIMED_OUT_ERROR },
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        const std::string url = server.Url(path);
        Load(Song(url));
        EXPECT_EQ(heard.error, error);
        // A few more frames after the error give the removal of a partial file time to finish
        // before the folder is examined.
        StepInRealTime([] { return false; }, 0.1);
        EXPECT_TRUE(DataFiles().empty() || DataFiles() == std::vector<std::string> { AssetDownloader::DB_FILE })
            << ::testing::PrintToString(DataFiles());
        EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(url), 0u);
    }
}

TEST_F(LevelLoaderTest, ACancelledDownloadEndsWithoutAnEventAndLeavesNothing)
{
    const std::string url = server.Url("/drip");
    loader->DownLoadAndCacheSongData(Song(url));
    // Waits for the partial file to appear, so that the cancel hits a transfer that has begun and
    // there is something to remove.
    ASSERT_TRUE(StepInRealTime([&] { return DataFiles().size() == 1; }, 3)) << "the body file was never started";
    loader->CancelDownload();
    // Stepping on after the cancel gives a late event or a leftover file the chance to show up.
    StepInRealTime([] { return false; }, 0.2);
    EXPECT_TRUE(DataFiles().empty()) << ::testing::PrintToString(DataFiles());
    EXPECT_FALSE(heard.Ended());
}

} // namespace
} // namespace Velto::Pellora
