/*
 * Runs the song server in two ways. The fixture runs it on a thread of the test process, where a
 * web client fetches paths and a log capture sees what was logged. The later tests start the
 * executable, read its port from its output and judge it by its answers, its exit code and its
 * messages. In both, port 0 lets the system pick a free port, so tests can run beside each other
 * and the port has to be asked for after binding.
 */
#include "app/songserver/SongServer.h"

#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "tests/app/songserver/SongServerTestFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WebPolling.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

namespace Velto::Pellora {
namespace {

using Platform::WebClient;
using Platform::WebRequest;
using Testing::PollUntilDone;
using Testing::SongServerTestFolder;

// The server running in this process on a free port, as the game's downloads would reach it.
class SongServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Binding happens here and not on the thread, so `server.Port()` is known before the first
        // Fetch.
        ASSERT_TRUE(server.Bind("127.0.0.1", 0));
        thread = std::thread([this] { server.Run(); });
    }
    void TearDown() override
    {
        // Stop has to come before the join, as Run does not return while the server is serving.
        server.Stop();
        // TearDown also runs after a failed SetUp, when no thread was started and a join would
        // throw.
        if (thread.joinable())
            thread.join();
    }

    // Gives the request back even if it failed or never finished, so each test can look at the
    // error, the status text and the body itself.
    std::shared_ptr<WebRequest> Fetch(const std::string& path)
    {
        auto request = client.Get("http://127.0.0.1:" + std::to_string(server.Port()) + path);
        EXPECT_TRUE(PollUntilDone(client, *request));
        return request;
    }

    // The server logs a request after its answer has gone out, so the client can be done a
    // moment before the line exists.
    bool Logged(const std::string& fragment) const
    {
        // Looks every 2 ms for up to 5 s and returns as soon as the line is there, so a passing
        // test hardly waits.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!log.Contains(fragment)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Members are built in the order they are declared, and `server` is made from `folder.root`,
    // so the folder has to stand before it.
    SongServerTestFolder folder;
    SongServer server { folder.root };
    std::thread thread;
    WebClient client;
    Platform::LogCapture log;
};

TEST_F(SongServerTest, ServesASongWithItsExactLengthAndLogsTheRequest)
{
    auto request = Fetch("/song.mid");

    ASSERT_TRUE(request->Succeeded()) << request->Error();
    // Compared inside EXPECT_TRUE so that a failure does not print both bodies, which are 3008
    // bytes long and contain zeros.
    EXPECT_TRUE(request->Text() == SongServerTestFolder::SONG);
    EXPECT_EQ(request->BytesExpected(), static_cast<std::int64_t>(SongServerTestFolder::SONG.size()));
    // The size logged is that of the body: 8 bytes of header and 3000 of filler, so the line ends
    // in "200 3008 bytes".
    EXPECT_TRUE(Logged("GET /song.mid 200 " + std::to_string(SongServerTestFolder::SONG.size()) + " bytes"));
}

// Escaped dots and slashes pass through the client untouched and reach the server's checks.
TEST_F(SongServerTest, MissingFilesAndWaysOutOfTheFolderAreRefused)
{
    // "%2e%2e" becomes ".." only in the server. "%2F" becomes a second slash, so what follows the
    // first one is an absolute path to the secret file.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "/missing.mid", "HTTP 404" },
        { "/%2e%2e/secret.txt", "HTTP 403" },
        { "/%2F" + folder.temp.Path().relative_path().string() + "/secret.txt", "HTTP 403" },
        { "/link-out", "HTTP 403" },
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        auto request = Fetch(path);
        EXPECT_EQ(request->Error(), error);
        // Refusals may carry a body of their own, so the body is searched for the secret as well.
        EXPECT_EQ(request->Text().find(SongServerTestFolder::SECRET), std::string::npos);
    }
    EXPECT_TRUE(Logged("GET /missing.mid 404"));
    // The path is logged in its decoded form, which is also how the checks saw it.
    EXPECT_TRUE(Logged("GET /../secret.txt 403"));
}

TEST_F(SongServerTest, ControlBytesInAPathCannotForgeLogLines)
{
    // "%0A" is a line break and "%20" a space. Written out raw, the path would start a new log
    // line reading "GET /song.mid 200".
    Fetch("/evil%0AGET%20/song.mid%20200");
    // The line break appears as the four characters \x0A, and the request's real status, 404,
    // closes the line.
    EXPECT_TRUE(Logged("GET /evil\\x0AGET /song.mid 200 404"));
}

TEST(SongServerStopTest, StopBeforeRunEndsRunAtOnce)
{
    SongServerTestFolder folder;
    SongServer server(folder.root);
    ASSERT_TRUE(server.Bind("127.0.0.1", 0));
    // The stop is asked for while nothing is running yet. It has to be remembered, or the Run
    // below would serve on and the test would hang.
    server.Stop();
    EXPECT_TRUE(server.Run());
}

TEST(SongServerBindTest, AMissingFolderIsRefusedWithALogLine)
{
    Testing::TempDir temp;
    Platform::LogCapture log;
    SongServer server(temp / "nowhere");
    // The missing folder is reported when binding, not by the constructor, which has no result to
    // give.
    EXPECT_FALSE(server.Bind("127.0.0.1", 0));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Song folder not found: "));
}

// The executable as scripts/play starts it.
class SongServerProcess : public Testing::ChildProcess {
public:
    explicit SongServerProcess(const std::vector<std::string>& arguments) : ChildProcess(PELLORA_SONGSERVER_EXECUTABLE, arguments) {}
};

class SongServerSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(SongServerSignalTest, ServesUntilASignalThenStopsCleanly)
{
    SongServerTestFolder folder;
    SongServerProcess process({ "--root", folder.root.string(), "--port", "0" });
    ASSERT_GT(process.Pid(), 0);
    // The system chose the port, so the line the server prints is where the test learns it. The
    // bracketed digits are the first group of the match.
    const std::smatch listening = process.WaitForOutput(std::regex("on http://127\\.0\\.0\\.1:(\\d+)"));
    ASSERT_FALSE(listening.empty()) << process.Output();
    const std::string port = listening[1];

    WebClient client;
    auto request = client.Get("http://127.0.0.1:" + port + "/sub/other.mid");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Text(), "MThd other");

    // Sent after the request is done, so the log line for it can be expected in the output too.
    kill(process.Pid(), GetParam());
    // Exit code 0 means the signal was handled and the program ended in its own way.
    EXPECT_EQ(process.WaitForExit(), 0);
    process.WaitForOutput(std::regex("Song server stopped"));
    // "MThd other" is 10 bytes long.
    EXPECT_NE(process.Output().find("GET /sub/other.mid 200 10 bytes"), std::string::npos) << process.Output();
    EXPECT_NE(process.Output().find("Song server stopped"), std::string::npos) << process.Output();
}

// Runs the test once for an interrupt from the keyboard and once for the usual request to
// terminate.
INSTANTIATE_TEST_SUITE_P(Signals, SongServerSignalTest, ::testing::Values(SIGINT, SIGTERM));

// Two servers on one port would split the game's downloads between two folders.
TEST(SongServerCommandLineTest, ASecondServerOnABusyPortIsRefusedAndTheFirstKeepsServing)
{
    SongServerTestFolder folder;
    SongServerProcess first({ "--root", folder.root.string(), "--port", "0" });
    const std::smatch listening = first.WaitForOutput(std::regex("on http://127\\.0\\.0\\.1:(\\d+)"));
    ASSERT_FALSE(listening.empty()) << first.Output();
    const std::string port = listening[1];

    SongServerTestFolder otherFolder;
    // Given the exact port the first server reported, so the clash is certain and does not hang on
    // a fixed number.
    SongServerProcess second({ "--root", otherFolder.root.string(), "--port", port });
    EXPECT_EQ(second.WaitForExit(), 1);
    second.WaitForOutput(std::regex("already in use"), 1);
    EXPECT_NE(second.Output().find("cannot listen on 127.0.0.1:" + port + ": the port is already in use"), std::string::npos) << second.Output();

    WebClient client;
    for (int i = 0; i < 4; ++i) {
        auto request = client.Get("http://127.0.0.1:" + port + "/sub/other.mid");
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_EQ(request->Text(), "MThd other");
    }
}

TEST(SongServerCommandLineTest, UnusableStartsExitWithAnError)
{
    Testing::TempDir temp;
    // Exit code 1 is a start that failed with arguments that were understood; 2 is a command line
    // that was not. Port 70000 belongs to the second kind, as ports end at 65535.
    const std::vector<std::pair<std::vector<std::string>, int>> cases {
        { { "--root", (temp / "nowhere").string(), "--port", "0" }, 1 },
        { { "--port", "seventy" }, 2 },
        { { "--port", "70000" }, 2 },
        { { "--colour", "blue" }, 2 },
        { { "--root" }, 2 },
    };
    for (const auto& [arguments, exitCode] : cases) {
        SCOPED_TRACE(arguments.front() + " " + arguments.back());
        SongServerProcess process(arguments);
        EXPECT_EQ(process.WaitForExit(), exitCode);
    }
}

} // namespace
} // namespace Velto::Pellora
