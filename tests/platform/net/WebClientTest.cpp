#include "platform/net/WebClient.h"

#include "tests/support/LoopbackHttp.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebPolling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Velto::Platform {
namespace {

using Testing::PollUntil;
using Testing::PollUntilDone;

// The pattern repeats after 251 bytes, a prime, so blocks of a power-of-two size never start alike
// one after another. A block lost, doubled or swapped in transfer therefore shows up in the
// comparison. The body also holds zero bytes, so treating it as a C string would cut it short.
const std::string SONG_BODY = [] {
    std::string body(256 * 1024, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 31 % 251);
    return body;
}();

const std::string COMPRESSIBLE_BODY = [] {
    std::string body;
    for (int i = 0; body.size() < 64 * 1024; ++i)
        body += "line " + std::to_string(i) + " of a text that compresses well\n";
    return body;
}();

std::string Gzipped(const std::string& text)
{
    std::string packed;
    httplib::detail::gzip_compressor compressor;
    compressor.compress(text.data(), text.size(), true, [&](const char* data, size_t length) {
        packed.append(data, length);
        return true;
    });
    return packed;
}

// A cpp-httplib server on 127.0.0.1 with the routes the cases need, listening on its own thread.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server.Get("/song.mid", [](const httplib::Request&, httplib::Response& res) { res.set_content(SONG_BODY, "audio/midi"); });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("it broke", "text/plain");
        });
        // Announces 4096 bytes, sends 1000, then drops the connection.
        server.Get("/short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4096, "audio/midi", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0)
                    return false;
                const std::string part(1000, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        // Eight small chunks of unannounced length, 100 ms apart.
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("audio/midi", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 8 * 100) {
                    sink.done();
                    return true;
                }
                if (offset > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const std::string chunk(100, 'c');
                sink.write(chunk.data(), chunk.size());
                return true;
            });
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // What a web server in front of the songs may send: a file stored compressed and sent
        // gzip-encoded whatever the client said (as nginx's gzip_static does when told to), a
        // moved file redirected on the same host, and a 304 to a request that was never
        // conditional.
        server.Get("/compressed", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzipped(COMPRESSIBLE_BODY), "audio/midi");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/song.mid", 301); });
        server.Get("/not-modified", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only reaches a server that is already running; wait for it, within a limit.
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer()
    {
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    httplib::Server server;
    int port { 0 };
    std::thread thread;
};

class WebClientTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes first and gives up its transfers
    // while the server still runs.
    LoopbackServer server;
    WebClient client;
};

TEST_F(WebClientTest, DownloadsTheWholeBodyWithProgressRisingToOne)
{
    auto request = client.Get(server.Url("/song.mid"));
    std::vector<float> seen;
    // Progress is sampled before IsDone is asked, so the last sample is taken from the finished
    // request and the rise to 1 is part of the sorted sequence.
    ASSERT_TRUE(PollUntil(client, [&] {
        seen.push_back(request->Progress());
        return request->IsDone();
    }));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    // The bodies are compared inside EXPECT_TRUE so that a mismatch prints the byte count and not
    // 256 KiB of binary data.
    EXPECT_TRUE(request->Text() == SONG_BODY) << "body of " << request->BytesReceived() << " bytes differs";
    EXPECT_EQ(request->BytesExpected(), static_cast<std::int64_t>(SONG_BODY.size()));
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(client.InFlightCount(), 0u);
}

// One path on the loopback server with the status and error text its request must end with.
struct ErrorCase {
    const char* path;
    int status;
    const char* error;
};

class WebClientErrorStatusTest : public WebClientTest, public ::testing::WithParamInterface<ErrorCase> {};

// An answer that arrives whole still counts as failed when its status says so. For "/broken" the
// error is "HTTP 500", not the "it broke" of the body, and the status stays readable beside it.
TEST_P(WebClientErrorStatusTest, AnErrorStatusIsAFailureNamedByItsCode)
{
    auto request = client.Get(server.Url(GetParam().path));
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), GetParam().error);
    EXPECT_EQ(request->StatusCode(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Statuses, WebClientErrorStatusTest,
    ::testing::Values(ErrorCase { "/missing.mid", 404, "HTTP 404" }, ErrorCase { "/broken", 500, "HTTP 500" }));

TEST_F(WebClientTest, ACompressedBodyArrivesDecodedAndWhole)
{
    auto request = client.Get(server.Url("/compressed"));
    std::vector<float> seen;
    ASSERT_TRUE(PollUntil(client, [&] {
        seen.push_back(request->Progress());
        return request->IsDone();
    }));

    // The announced length counts compressed bytes; it is neither the size nor a short body.
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_TRUE(request->Text() == COMPRESSIBLE_BODY) << "body of " << request->BytesReceived() << " bytes differs";
    EXPECT_EQ(request->BytesExpected(), -1);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(WebClientTest, ARedirectOnTheSameHostIsFollowedToTheFile)
{
    auto request = client.Get(server.Url("/moved"));
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_TRUE(request->Text() == SONG_BODY);
}

TEST_F(WebClientTest, ABodilessNotModifiedIsNoSuccess)
{
    auto request = client.Get(server.Url("/not-modified"));
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "HTTP 304");
}

// The server sends 1000 of 4096 announced bytes, so the request must notice the gap itself: the
// response started normally, and only the length shows that it is incomplete.
TEST_F(WebClientTest, ABodyCutShortIsAnErrorNeverASuccess)
{
    auto request = client.Get(server.Url("/short"));
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_LT(request->BytesReceived(), 4096u);
    EXPECT_LT(request->Progress(), 1.0f);
}

TEST_F(WebClientTest, AServerThatNeverAnswersTimesOutAfterTheStallTime)
{
    Testing::SilentPort silent;
    ASSERT_NE(silent.Port(), 0);
    WebRequestOptions options;
    options.stallTimeoutSeconds = 0.3;

    // The clock starts before Get, so the measured time covers the whole wait. The lower limit
    // shows that the request did not give up early, and the upper one, ten times the stall time,
    // leaves room for a slow machine.
    const auto started = std::chrono::steady_clock::now();
    auto request = client.Get(silent.Url("/song.mid"), options);
    ASSERT_TRUE(PollUntilDone(client, *request));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(request->Error(), "Request timed out");
    EXPECT_GE(waited, 0.3);
    EXPECT_LT(waited, 3.0);
    EXPECT_EQ(client.InFlightCount(), 0u);
}

// Here the connection itself is never completed, so the connect time applies and not the stall
// time. With no response, the status stays 0.
TEST_F(WebClientTest, AHostThatNeverAnswersTheConnectionTimesOutAfterTheConnectTime)
{
    Testing::SilentPort unreachable(Testing::SilentPort::Handshake::Hangs);
    ASSERT_NE(unreachable.Port(), 0);
    WebRequestOptions options;
    options.connectTimeoutSeconds = 0.3;

    auto request = client.Get(unreachable.Url(), options);
    ASSERT_TRUE(PollUntilDone(client, *request, 5));

    // curl's wording varies between versions ("Timeout was reached", "Connection timed out").
    EXPECT_THAT(request->Error(), ::testing::ContainsRegex("[Tt]imed? ?out"));
    EXPECT_EQ(request->StatusCode(), 0);
}

// A body of unannounced size that takes longer than the stall time in total, but never goes
// quiet for that long, must finish; its progress moves while it runs and reaches 1 at the end.
TEST_F(WebClientTest, ATransferThatKeepsMovingIsNeverTimedOut)
{
    WebRequestOptions options;
    // Each pause of about 0.1 s is well within the 0.4 s allowed, while the seven pauses together
    // take 0.7 s. A limit on the total time would fail this request.
    options.stallTimeoutSeconds = 0.4;
    auto request = client.Get(server.Url("/trickle"), options);
    std::vector<float> whileRunning;
    ASSERT_TRUE(PollUntil(client, [&] {
        if (!request->IsDone())
            whileRunning.push_back(request->Progress());
        return request->IsDone();
    }));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BytesReceived(), 800u);
    // Without an announced length the expected size is -1, so progress cannot be a plain quotient
    // of received and expected bytes.
    EXPECT_EQ(request->BytesExpected(), -1);
    EXPECT_EQ(request->Progress(), 1.0f);
    // An empty list would make the sorted check pass without proving anything, and calling back on
    // it would be undefined.
    ASSERT_FALSE(whileRunning.empty());
    EXPECT_TRUE(std::is_sorted(whileRunning.begin(), whileRunning.end()));
    EXPECT_GT(whileRunning.back(), 0.0f);
    EXPECT_LT(whileRunning.back(), 1.0f);
}

TEST_F(WebClientTest, AbortEndsARunningRequestAndTheClientLetsGo)
{
    Testing::SilentPort silent;
    auto request = client.Get(silent.Url());
    // A few polls let the request get under way, so that the abort hits a running transfer and not
    // one that has yet to start.
    for (int i = 0; i < 5; ++i)
        client.Poll();
    ASSERT_FALSE(request->IsDone());

    request->Abort();
    // Abort finishes the request at once, without a poll. The client drops it from its count by
    // the next Poll, and that poll must not replace the error already set.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
    client.Poll();
    EXPECT_EQ(client.InFlightCount(), 0u);
    EXPECT_EQ(request->Error(), "Request aborted");
}

// Aborting a finished request changes nothing, so a caller may abort without asking first whether
// it is done.
TEST_F(WebClientTest, AbortAfterSuccessKeepsTheResult)
{
    auto request = client.Get(server.Url("/song.mid"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    request->Abort();
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->BytesReceived(), SONG_BODY.size());
}

TEST_F(WebClientTest, TheClientKeepsARequestAliveThatNobodyElseHolds)
{
    // The returned shared pointer is a temporary that dies at the end of this statement, which
    // leaves the client as the owner that keeps the request alive.
    std::weak_ptr<WebRequest> watched = client.Get(server.Url("/song.mid"));
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(client.InFlightCount(), 1u);
    ASSERT_TRUE(PollUntil(client, [&] { return client.InFlightCount() == 0; }));
    // Once the request is no longer in flight the client must hold no reference to it, or finished
    // bodies would pile up in memory.
    EXPECT_TRUE(watched.expired());
}

TEST(WebClientLifetimeTest, RequestsRunningWhenTheClientDiesEndAborted)
{
    Testing::SilentPort silent;
    // The request is declared outside the block so that it outlives the client. The client's
    // destructor has to finish it, or a routine waiting on it would never resume.
    std::shared_ptr<WebRequest> request;
    {
        WebClient client;
        request = client.Get(silent.Url());
        client.Poll();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
}

TEST(WebClientFileTest, ReadsAStoredCopyThroughAFileAddress)
{
    Testing::TempDir folder;
    // Spaces, "%" and other scripts are all at home in a player's data folder.
    const auto path = folder / "stored copy 100%41 \xE2\x99\xAA";
    // The temporary stream is closed at the end of this statement, so the whole body is on disk
    // before the request reads it.
    std::ofstream(path, std::ios::binary) << SONG_BODY;
    WebClient client;

    // The path goes in unescaped and must be taken literally. Decoding "%41" would turn "100%41"
    // into "100A" and look for a file that does not exist.
    auto request = client.Get("file://" + path.string());
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_TRUE(request->Text() == SONG_BODY) << "body of " << request->BytesReceived() << " bytes differs";
    // A file address involves no HTTP response, so the status is 0 even on success. Callers should
    // judge by Succeeded, not by a status of 200.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_EQ(request->Progress(), 1.0f);
}

// Failures curl detects itself arrive, like every outcome, through Poll with curl's own text.
TEST_F(WebClientTest, TransferFailuresCarryCurlsText)
{
    Testing::TempDir folder;
    int closedPort = 0;
    {
        // The port is held just long enough to learn a number that was free, then given up at the
        // end of the block, so that a connection to it is refused.
        Testing::SilentPort reserved;
        closedPort = reserved.Port();
    }
    const std::vector<std::pair<std::string, std::string>> cases {
        { "file://" + (folder / "gone").string(), "Couldn't open file" },
        { "http://127.0.0.1:" + std::to_string(closedPort) + "/", "connect" },
        { "gopher://127.0.0.1/", "gopher" },
        { "not a web address", "" },
        // A web server may not redirect the game into its own files.
        { server.Url("/to-file"), "file" },
    };
    for (const auto& [url, fragment] : cases) {
        SCOPED_TRACE(url);
        auto request = client.Get(url);
        // Even an address that cannot be used leaves the request unfinished when Get returns, so
        // callers have one path for failures: poll, then read the error.
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(fragment), std::string::npos) << request->Error();
        EXPECT_FALSE(request->Error().empty());
    }
}

TEST_F(WebClientTest, SeveralRequestsRunSideBySide)
{
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Odd indices fetch the song and even ones the missing path, so successes and failures are
    // mixed in the same client. The loop below checks that neither kind spills over into its
    // neighbours.
    for (int i = 0; i < 6; ++i)
        requests.push_back(client.Get(server.Url(i % 2 ? "/song.mid" : "/missing.mid")));
    ASSERT_TRUE(PollUntil(client, [&] { return client.InFlightCount() == 0; }));
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i]->Succeeded(), i % 2 == 1) << i;
}

// Bodies that must not reach memory or disk whole: a bound on the body, kept in memory or
// streamed to a file, and the least rate that catches a drip.
class WebClientBoundsTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t BOUND = 1024 * 1024;

    Testing::LoopbackHttp server;
    Testing::TempDir folder;
    WebClient client;
};

// Both addresses are tried in memory and with a body file, since each way of keeping the body has
// its own leftovers: a grown buffer or a partial file.
TEST_F(WebClientBoundsTest, ABodyPastTheBoundFailsAsTooLargeAndLeavesNothing)
{
    struct Case {
        const char* path;
        bool toFile;
    };
    for (const Case& c : { Case { "/endless", false }, Case { "/endless", true }, Case { "/huge", false }, Case { "/huge", true } }) {
        SCOPED_TRACE(std::string(c.path) + (c.toFile ? " to a file" : " in memory"));
        WebRequestOptions options;
        options.maxBodyBytes = BOUND;
        if (c.toFile)
            options.bodyFile = folder / "body.part";
        auto request = client.Get(server.Url(c.path), options);
        ASSERT_TRUE(PollUntilDone(client, *request));
        // One more poll after the end gives the client a turn to let go before the file and the
        // count are checked.
        client.Poll();

        EXPECT_EQ(request->Error(), WebRequest::TOO_LARGE_ERROR);
        EXPECT_LE(request->BytesReceived(), BOUND);
        // Capacity is checked and not size, so memory reserved ahead of the bytes counts too.
        // Twice the bound, 2 MiB, leaves room for a buffer that doubles as it grows.
        EXPECT_LE(request->Bytes().capacity(), 2 * BOUND);
        EXPECT_FALSE(std::filesystem::exists(folder / "body.part"));
        EXPECT_EQ(client.InFlightCount(), 0u);
    }
}

TEST_F(WebClientBoundsTest, ABodyStreamedToAFileIsOnDiskAndInMemoryAfterSuccess)
{
    const std::string body(300 * 1000, 's');
    WebRequestOptions options;
    // The bound equals the body's size of 300000 bytes, which shows that it is inclusive: a body
    // that just fits must succeed.
    options.maxBodyBytes = body.size();
    options.bodyFile = folder / "body.part";
    auto request = client.Get(server.Put("song.mid", body), options);
    ASSERT_TRUE(PollUntilDone(client, *request));

    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_TRUE(request->Text() == body);
    std::ifstream stored(folder / "body.part", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(stored), {}) == body);
}

TEST_F(WebClientBoundsTest, AnAbortedBodyFileIsRemoved)
{
    WebRequestOptions options;
    options.bodyFile = folder / "body.part";
    auto request = client.Get(server.Url("/drip"), options);
    // Waiting for the first byte makes sure that the file has been created, so its absence later
    // is due to the abort.
    ASSERT_TRUE(PollUntil(client, [&] { return request->BytesReceived() > 0; }));
    EXPECT_TRUE(std::filesystem::exists(folder / "body.part"));
    request->Abort();
    // The file is expected to be gone after the next Poll, not straight after Abort.
    client.Poll();
    EXPECT_FALSE(std::filesystem::exists(folder / "body.part"));
}

// A byte every 0.3 s is never quiet for the stall time, but far below the least rate.
TEST_F(WebClientBoundsTest, ADripBelowTheLeastRateTimesOutAfterItsWindow)
{
    WebRequestOptions options;
    // One byte every 0.3 s is about 3 bytes a second against the 64 required. The stall time of 10
    // s is never reached, because each byte interrupts the silence, so the timeout must come from
    // the rate check.
    options.stallTimeoutSeconds = 10;
    options.minBytesPerSecond = 64;
    options.lowSpeedWindowSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    auto request = client.Get(server.Url("/drip"), options);
    ASSERT_TRUE(PollUntilDone(client, *request, 8));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(request->Error(), WebRequest::TIMED_OUT_ERROR);
    // The rate is judged over a window of 1 s, so an earlier end would mean that the request was
    // cut off before a full window had passed.
    EXPECT_GE(waited, 1.0);
    EXPECT_GT(request->BytesReceived(), 0u) << "the drip was running";
}

} // namespace
} // namespace Velto::Platform
