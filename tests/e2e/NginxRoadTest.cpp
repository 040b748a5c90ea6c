// The catalog hosted by a plain static web server: Debian's nginx, started here on a loopback
// port with a configuration of its own (its files, pid and temporaries in a scratch folder, no
// service, no root), serving the repository's songs/ folder as the README shows. The game is
// pointed at it with --song-host and plays a downloaded song that the server redirects on the
// same host and sends gzip-encoded in chunks; a song removed from the host ends in the game's
// download error.

#include "app/songhost/SongHostOption.h"
#include "content/AssetDownloader.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "tests/e2e/GameRoad.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tilegame/play/Counter.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
namespace fs = std::filesystem;

// A port nobody listens on right now (the kernel's choice for a socket bound to port 0).
int FreeLoopbackPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

bool Accepts(int port)
{
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(client);
    return connected;
}

// nginx in the foreground as one process of the user running the test, for as long as the
// object lives. The configuration is the README's (a root and the MIDI type), with what a real
// host adds: compression, a song moved to a folder of its own behind a redirect, a song removed.
class Nginx {
public:
    explicit Nginx(const fs::path& songs)
    {
        for (int attempt = 0; attempt < 3 && !process; ++attempt) {
            port = FreeLoopbackPort();
            WriteConfiguration(songs);
            auto started = std::make_unique<ChildProcess>(PELLORA_NGINX,
                std::vector<std::string> { "-p", scratch.Path().string(), "-c", "nginx.conf", "-e", "error.log" });
            for (int waited = 0; waited < 500 && !Accepts(port) && started->WaitForExit(0) == -1; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (Accepts(port))
                process = std::move(started);
        }
    }

    bool Running() const { return process != nullptr; }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
    // One line per request answered: "<uri> <status> <content encoding> <transfer encoding>".
    std::string AccessLog() const
    {
        std::ifstream in(scratch / "access.log");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string ErrorLog() const
    {
        std::ifstream in(scratch / "error.log");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

private:
    void WriteConfiguration(const fs::path& songs)
    {
        const std::string here = scratch.Path().string();
        std::ofstream(scratch / "nginx.conf") << "daemon off;\n"
                                              << "master_process off;\n"
                                              << "pid " << here << "/nginx.pid;\n"
                                              << "error_log " << here << "/error.log;\n"
                                              << "events { worker_connections 64; }\n"
                                              << "http {\n"
                                              << "  client_body_temp_path " << here << "/body;\n"
                                              << "  proxy_temp_path " << here << "/proxy;\n"
                                              << "  fastcgi_temp_path " << here << "/fastcgi;\n"
                                              << "  uwsgi_temp_path " << here << "/uwsgi;\n"
                                              << "  scgi_temp_path " << here << "/scgi;\n"
                                              << "  log_format road '$uri $status $sent_http_content_encoding $sent_http_transfer_encoding';\n"
                                              << "  access_log " << here << "/access.log road;\n"
                                              << "  types { audio/midi mid; }\n"
                                              << "  gzip on;\n"
                                              << "  gzip_types audio/midi;\n"
                                              << "  gzip_min_length 1;\n"
                                              << "  server {\n"
                                              << "    listen 127.0.0.1:" << port << ";\n"
                                              << "    root " << songs.string() << ";\n"
                                              << "    location = /auld-lang-syne.mid { return 301 /moved/auld-lang-syne.mid; }\n"
                                              << "    location /moved/ { alias " << songs.string() << "/; }\n"
                                              << "    location = /greensleeves.mid { return 404; }\n"
                                              << "  }\n"
                                              << "}\n";
    }

    TempDir scratch;
    int port { 0 };
    std::unique_ptr<ChildProcess> process;
};

class NginxRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(PELLORA_NGINX).empty())
            GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
        nginx = std::make_unique<Nginx>(fs::path(PELLORA_ASSETS_DIR).parent_path() / "songs");
        ASSERT_TRUE(nginx->Running()) << nginx->ErrorLog();
        road.StartGame();
        // As the game's main() does with its command line.
        std::vector<std::string> arguments { "--song-host", nginx->Host() };
        const SongHostOption option = TakeSongHostArgument(arguments);
        ASSERT_EQ(option.error, "");
        ApplySongHostOption(road.Engine(), option);
    }

    // The catalog's own record, its address untouched: the song host alone moves it.
    SongDataModel CatalogRecord(const std::string& storeID) const
    {
        for (const SongDataModel& song : GameManager::Instance().StoreData().listAllSongs)
            if (song.storeID == storeID)
                return song;
        throw std::invalid_argument("no song " + storeID + " in the catalog");
    }

    std::unique_ptr<Nginx> nginx;
    GameRoad road { GameRoadOptions { .songServer = false } };
};

TEST_F(NginxRoadTest, ASongDownloadedThroughARedirectInGzipChunksPlays)
{
    const SongDataModel song = CatalogRecord("auld-lang-syne");
    ASSERT_EQ(song.songURL.rfind("http://127.0.0.1:8765/", 0), 0u) << "the catalog names the game's own server";
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200)) << nginx->AccessLog();

    // Asked where the catalog says, moved on the same host, sent compressed without a length.
    EXPECT_NE(nginx->AccessLog().find("/auld-lang-syne.mid 301"), std::string::npos) << nginx->AccessLog();
    EXPECT_NE(nginx->AccessLog().find("/moved/auld-lang-syne.mid 200 gzip chunked"), std::string::npos) << nginx->AccessLog();
    // Kept under the catalog's address, so it plays whatever host comes next.
    EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(song.songURL), 1u);

    road.TapStartTile();
    ASSERT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(road.StepUntil(
            [&] {
                NoteSimple* next = road.Notes()->GetLastNoteCanTouch();
                return next && next->GetTransform().LocalPosition().y < road.Notes()->ScreenBottomInTrack() + 700;
            },
            600));
        road.TapNextNote();
    }
    EXPECT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
    EXPECT_GE(Counter::GetQuantity(Counter::KeyScore), 4);
}

TEST_F(NginxRoadTest, ASongRemovedFromTheHostIsTheDownloadError)
{
    road.OpenMainGame(CatalogRecord("greensleeves"));
    ASSERT_TRUE(road.StepUntil([&] { return road.Screen() && road.Screen()->currentState == GameRoad::UIState::DownloadError; }, 600));
    road.Harness().Step();
    MainGameSceneController& screen = *road.Screen();
    EXPECT_EQ(screen.lbMessage->GetGameObject().GetComponent<Platform::LocalizedLabel>()->Key(), "er_download_song_failed");
    EXPECT_TRUE(screen.retryButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(road.Harness().Log().Contains("Song download failed with error: HTTP 404"));
    EXPECT_NE(nginx->AccessLog().find("/greensleeves.mid 404"), std::string::npos) << nginx->AccessLog();
}

} // namespace
} // namespace Velto::Testing
