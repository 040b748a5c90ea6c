// The game screen against faulty song downloads, with real servers on loopback: each fault ends
// in the error state with back and retry, nothing of it is kept in the cache, and a retry once
// the server is right again plays the song.

#include "content/AssetDownloader.h"
#include "content/LevelLoader.h"
#include "platform/engine/Resources.h"
#include "platform/net/EngineWeb.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/ProgressBar.h"
#include "tests/e2e/GameRoad.h"
#include "tilegame/play/NoteStart.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/WebPolling.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using Platform::LogLevel;
using UIState = GameRoad::UIState;

// Each value selects one address in FaultyUrl, and that address becomes the song's download
// address. Damaged differs from the rest: its bytes arrive whole, so it is expected to fail in the
// parser and not in the download.
enum class Fault { Missing, ServerError, CutShort, Damaged, Stall, Endless, Drip };

// One row of the table below: the fault to cause, and the state, message key and log text it must
// lead to. The name becomes the end of the test's name, so it must be unique and hold no spaces or
// punctuation. The pointers are not owned; the rows fill them with string literals, which outlive
// the tests.
struct FaultCase {
    const char* name;
    Fault fault;
    UIState state;
    const char* messageKey;
    const char* logged; // a fragment of the warning or error logged
};

// Reads a song from the songs folder that stands beside the assets folder. The path must not end
// in a slash, since parent_path would then yield the assets folder itself. A file that cannot be
// opened gives an empty string and no failure here.
std::string SongBytes(const std::string& file)
{
    std::ifstream in(std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "songs" / file, std::ios::binary);
    // The stream buffer iterator copies raw bytes without skipping whitespace, which a binary song
    // needs; the empty braces make the end-of-stream iterator.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class RoadFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { road.StartGame(); }

    // Turns the row's fault into an address on one of the two local servers, so the fault happens
    // in a real transfer.
    std::string FaultyUrl()
    {
        switch (GetParam().fault) {
        case Fault::Missing: return server.Url("/files/missing.mid");
        case Fault::ServerError: return server.Url("/status/500");
        case Fault::CutShort: return server.Url("/short");
        // The bytes start with the tag of a MIDI header chunk, but what follows is plain text. The
        // good song is later put under this same name, so here the retry also replaces bad
        // content.
        case Fault::Damaged: return server.Put("song.mid", std::string("MThd but nothing after it"));
        case Fault::Stall: return silent.Url("/song.mid");
        case Fault::Endless: return server.Url("/endless");
        case Fault::Drip: return server.Url("/drip");
        }
        // The cases above cover the whole enum; this gives the function a value on the path after
        // the switch.
        return {};
    }

    // The road brings no song server of its own here, so the song's address has to come from the
    // two members below.
    GameRoad road { GameRoadOptions { .songServer = false, .renderer = false } };
    LoopbackHttp server;
    SilentPort silent;
};

TEST_P(RoadFaultTest, EndsInTheErrorStateWithBackAndRetryAndARetryRecovers)
{
    SongDataModel song = road.CatalogSong("auld-lang-syne");
    song.songURL = FaultyUrl();
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.Screen() != nullptr; }, 60));
    MainGameSceneController& screen = *road.Screen();
    // Just the two faults that are expected to time out get the short limit. Shortening it for the
    // others could end them as a time-out before their own fault shows, for instance before the
    // endless body grows too large.
    if (GetParam().fault == Fault::Stall || GetParam().fault == Fault::Drip)
        screen.levelLoader->downloadTimeout = 0.5f; // the time-out, shortened through its parameter

    // The state is an enum class, which has no stream output, so the cast lets a failure print the
    // number of the state reached instead.
    ASSERT_TRUE(road.StepUntil([&] { return screen.currentState == GetParam().state; }, 600)) << static_cast<int>(screen.currentState);
    road.Harness().Step();
    EXPECT_TRUE(screen.backButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen.retryButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.progressbar->GetGameObject().ActiveSelf());
    // Compares the localization key and not the shown text, so the check does not depend on the
    // language.
    EXPECT_EQ(screen.lbMessage->GetGameObject().GetComponent<Platform::LocalizedLabel>()->Key(), GetParam().messageKey);
    EXPECT_TRUE(road.Harness().Log().Contains(GetParam().logged)) << GetParam().logged;
    // Nothing of the track stands beside or under the error box, not the start tile either.
    EXPECT_FALSE(road.Run()->noteStart->GetGameObject().ActiveSelf());
    EXPECT_FALSE(road.Run()->tilesContainer->ActiveSelf());
    // Nothing of a failed download is kept, not even part of it.
    EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(song.songURL), 0u);
    // The name a finished download of this address would be stored under. The loop looks for it
    // and for temporary names, which covers a complete file as well as a partial one.
    const std::string stored = AssetDownloader::HiddenFileName(song.songURL);
    for (const auto& entry : std::filesystem::directory_iterator(road.Harness().DataPath())) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name, stored);
        EXPECT_FALSE(Platform::IsTemporaryFileName(name)) << name;
    }

    // The server gets the song right; retry plays it.
    screen.levelLoader->downloadTimeout = LevelLoader::SONG_DOWNLOAD_TIMEOUT;
    song.songURL = server.Put("song.mid", SongBytes("auld-lang-syne.mid"));
    // The local song is a copy, so the corrected address has to be written into the session's
    // current level before retry is tapped.
    GameManager::Instance().SessionData()->currentLevel.songData = song;
    road.TapButton(*screen.retryButton.Get());
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    EXPECT_TRUE(road.Run()->noteStart->GetGameObject().ActiveSelf());
}

// The BodyCutShort row gives just the common start of the log message and leaves the reason open,
// while the other download rows also fix the reason.
INSTANTIATE_TEST_SUITE_P(Faults, RoadFaultTest,
    ::testing::Values(
        FaultCase { "NotFound", Fault::Missing, UIState::DownloadError, "er_download_song_failed", "Song download failed with error: HTTP 404" },
        FaultCase { "ServerError", Fault::ServerError, UIState::DownloadError, "er_download_song_failed",
            "Song download failed with error: HTTP 500" },
        FaultCase { "BodyCutShort", Fault::CutShort, UIState::DownloadError, "er_download_song_failed", "Song download failed with error: " },
        FaultCase { "DamagedSong", Fault::Damaged, UIState::ParseError, "er_parse_song_failed", "Cannot parse the song file" },
        FaultCase { "SilentServer", Fault::Stall, UIState::DownloadError, "er_download_song_failed",
            "Song download failed with error: Request timed out" },
        FaultCase { "EndlessBody", Fault::Endless, UIState::DownloadError, "er_download_song_failed",
            "Song download failed with error: Song file too large" },
        FaultCase { "DrippingServer", Fault::Drip, UIState::DownloadError, "er_download_song_failed",
            "Song download failed with error: Request timed out" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadFaults, BackFromAnErrorGoesToTheSongList)
{
    GameRoad road;
    road.StartGame();
    SongDataModel song = road.CatalogSong("auld-lang-syne");
    // Uses the road's own song server, with a file name meant not to be found there.
    song.songURL = "http://127.0.0.1:" + std::to_string(road.ServerPort()) + "/no-such-song.mid";
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.Screen() && road.Screen()->currentState == UIState::DownloadError; }, 600));
    road.Harness().Step();
    road.TapButton(*road.Screen()->backButton.Get());
    EXPECT_EQ(road.Kit().CurrentScreen(), "SongList");
    EXPECT_EQ(SceneManager::Instance().CurrentScene, Scenes::SongList);
}

// A download that crawls can always be left: Back (the button, or the back key, which is Escape
// on a desktop) abandons it and nothing of it stays in the data folder.
class RoadLeaveDownloadTest : public ::testing::TestWithParam<bool> {};

TEST_P(RoadLeaveDownloadTest, BackDuringADownloadGoesToTheSongListAndKeepsNothing)
{
    const bool byKey = GetParam();
    // Declared before the road, so it is destroyed after it and outlasts the game that downloads
    // from it.
    LoopbackHttp server;
    GameRoad road { GameRoadOptions { .songServer = false, .renderer = false } };
    road.StartGame();
    SongDataModel song = road.CatalogSong("auld-lang-syne");
    song.songURL = server.Url("/drip");
    road.OpenMainGame(song);
    // Waits until the server has counted the request, so that Back falls during the transfer and
    // not before it began.
    ASSERT_TRUE(road.StepUntil([&] { return server.Hits("/drip") > 0; }, 600));
    MainGameSceneController& screen = *road.Screen();
    EXPECT_EQ(screen.currentState, UIState::Downloading);
    road.Harness().Step();
    ASSERT_TRUE(screen.backButton->GetGameObject().ActiveInHierarchy());

    if (byKey) {
        road.Harness().Back();
        road.Harness().Step(2);
    } else {
        road.TapButton(*screen.backButton.Get());
    }
    EXPECT_EQ(road.Kit().CurrentScreen(), "SongList");
    // The condition is never true, so this just runs 10 more steps and ignores the result. A late
    // completion of the abandoned download gets time to show itself before the checks.
    road.StepUntil([] { return false; }, 10);
    for (const auto& entry : std::filesystem::directory_iterator(road.Harness().DataPath()))
        EXPECT_FALSE(Platform::IsTemporaryFileName(entry.path().filename().string())) << entry.path();
    EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(song.songURL), 0u);
    // The request itself must be gone, not merely have its result ignored.
    EXPECT_EQ(Platform::Web(road.Engine()).InFlightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoadLeaveDownloadTest, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? std::string("BackKey") : std::string("BackButton"); });

} // namespace
} // namespace Velto::Testing
