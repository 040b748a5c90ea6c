#include "content/SongHost.h"

#include "content/AssetDownloader.h"
#include "content/LevelLoader.h"
#include "platform/engine/Preferences.h"
#include "tests/content/DownloadTestSupport.h"
#include "tests/support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <optional>

namespace Velto::Pellora {
namespace {

struct ApplyCase {
    const char* songURL;
    const char* host;
    const char* fetched;
};

TEST(SongHostTest, ReplacesSchemeHostAndPortAndKeepsTheRest)
{
    const ApplyCase cases[] = {
        { "http://127.0.0.1:8765/ode-to-joy.mid", "http://songs.example.org", "http://songs.example.org/ode-to-joy.mid" },
        { "http://127.0.0.1:8765/ode-to-joy.mid", "https://mirror.example:8443/", "https://mirror.example:8443/ode-to-joy.mid" },
        { "http://127.0.0.1:8765/a/b%20c.mid?v=2#x", "http://[::1]:8080", "http://[::1]:8080/a/b%20c.mid?v=2#x" },
        { "https://old.example/song.mid", "http://127.0.0.1:9000", "http://127.0.0.1:9000/song.mid" },
        // Nothing to replace, or nothing to replace it with: the address stays.
        { "file:///tmp/song.mid", "http://127.0.0.1:9000", "file:///tmp/song.mid" },
        { "no address at all", "http://127.0.0.1:9000", "no address at all" },
        { "http://127.0.0.1:8765/song.mid", "", "http://127.0.0.1:8765/song.mid" },
        { "http://127.0.0.1:8765/song.mid", "ftp://elsewhere", "http://127.0.0.1:8765/song.mid" },
    };
    for (const ApplyCase& c : cases)
        EXPECT_EQ(SongHost::Apply(c.songURL, c.host), c.fetched) << c.songURL << " on " << c.host;
}

TEST(SongHostTest, TakesOnlySchemeHostAndPort)
{
    for (const char* good :
        { "http://localhost", "http://127.0.0.1:8080", "https://songs.example.org/", "HTTP://Example.ORG:1", "http://[::1]:65535" })
        EXPECT_EQ(SongHost::Check(good), "") << good;
    for (const char* bad : { "", "127.0.0.1:8080", "ftp://example.org", "http://", "http://example.org/songs", "http://example.org?x=1",
             "http://user@example.org", "http://example.org:", "http://example.org:0", "http://example.org:65536", "http://example.org:80x",
             "http://[::1", "http://[]:80", "http://exa mple.org" })
        EXPECT_NE(SongHost::Check(bad), "") << bad;
}

// The loader against a real server: the song host says where a song comes from, the catalog's
// address keys its stored copy, so a change of host neither loses nor repeats a download.
class SongHostLoadTest : public Testing::DownloadTest {
protected:
    // Nobody listens on port 9 of the loopback: a fetch from the catalog's own address fails.
    static constexpr const char* CATALOG_ORIGIN = "http://127.0.0.1:9";

    void SetUp() override
    {
        DownloadTest::SetUp();
        MakeLoader();
        Testing::SmfBuilder smf(96);
        smf.AddTrack().Note(0, 96, 48);
        smf.AddTrack().Note(0, 96, 72);
        const std::string served = server.Put("song.mid", smf.Build());
        hostOfServer = served.substr(0, served.find("/files/"));
        song.songURL = std::string(CATALOG_ORIGIN) + "/files/song.mid";
        song.version = 1;
    }

    void MakeLoader()
    {
        loader = &engine->CreateObject("Progress").AddComponent<LevelLoader>();
        loader->OnDownloadSongError.Subscribe([this](const std::string& e) { error = e; });
        loader->OnSongParsed.Subscribe([this](bool ok, const LevelDataModel*) { parsed = ok; });
    }

    void Load()
    {
        error.reset();
        parsed.reset();
        loader->DownLoadAndCacheSongData(song);
        ASSERT_TRUE(StepInRealTime([&] { return error || parsed; }));
    }

    LevelLoader* loader { nullptr };
    SongDataModel song;
    std::string hostOfServer;
    std::optional<std::string> error;
    std::optional<bool> parsed;
};

TEST_F(SongHostLoadTest, ThePreferenceFetchesFromItsHostAndTheCopyServesAnyHostAfter)
{
    engine->Prefs().SetString(SongHost::PREFERENCE_KEY, hostOfServer);
    Load();
    ASSERT_EQ(parsed, true) << error.value_or("");
    EXPECT_EQ(server.FileHits("song.mid"), 1);
    EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(song.songURL), 1u);

    // Back on the catalog's own (dead) address, and on another host: the stored copy plays.
    engine->Prefs().DeleteKey(SongHost::PREFERENCE_KEY);
    Load();
    EXPECT_EQ(parsed, true) << error.value_or("");
    SongHost::SetForRun(*engine, "http://127.0.0.1:9");
    Load();
    EXPECT_EQ(parsed, true) << error.value_or("");
    EXPECT_EQ(server.FileHits("song.mid"), 1);
}

TEST_F(SongHostLoadTest, TheRunsHostWinsOverThePreferenceAndABadPreferenceIsIgnored)
{
    engine->Prefs().SetString(SongHost::PREFERENCE_KEY, "http://127.0.0.1:9");
    SongHost::SetForRun(*engine, hostOfServer);
    Load();
    EXPECT_EQ(parsed, true) << error.value_or("");

    // A new run: the last one's choice is gone with its engine.
    Boot();
    MakeLoader();
    engine->Prefs().SetString(SongHost::PREFERENCE_KEY, "not a host");
    EXPECT_EQ(SongHost::Current(*engine), "");
    song.version = 2; // the stored copy no longer serves: the catalog's own address is asked
    Load();
    EXPECT_TRUE(error.has_value());
    EXPECT_EQ(server.FileHits("song.mid"), 1);
}

} // namespace
} // namespace Velto::Pellora
