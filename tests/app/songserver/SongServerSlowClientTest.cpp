// The song server against clients that hold connections open: trickled request heads, too many
// connections from one address, and a large file read through.

#include "app/songserver/SongServer.h"

#include "platform/net/WebClient.h"
#include "tests/app/songserver/SlowClient.h"
#include "tests/app/songserver/SongServerTestFolder.h"
#include "tests/support/WebPolling.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace Velto::Pellora {
namespace {

using Testing::SlowClient;
using Testing::SongServerTestFolder;

class SongServerSlowClientTest : public ::testing::Test {
protected:
    void Start(RequestHeadLimits limits)
    {
        server = std::make_unique<SongServer>(folder.root, limits);
        ASSERT_TRUE(server->Bind("127.0.0.1", 0));
        thread = std::thread([this] { server->Run(); });
    }
    void TearDown() override
    {
        if (server)
            server->Stop();
        if (thread.joinable())
            thread.join();
    }

    std::shared_ptr<Platform::WebRequest> Fetch(const std::string& path)
    {
        auto request = client.Get("http://127.0.0.1:" + std::to_string(server->Port()) + path);
        EXPECT_TRUE(Testing::PollUntilDone(client, *request, 20));
        return request;
    }

    // `count` slow clients spread over loopback addresses, `perAddress` from each.
    std::vector<std::unique_ptr<SlowClient>> OpenSlowClients(int count, int perAddress)
    {
        std::vector<std::unique_ptr<SlowClient>> clients;
        for (int i = 0; i < count; ++i)
            clients.push_back(std::make_unique<SlowClient>("127.0.1." + std::to_string(1 + i / perAddress), server->Port()));
        return clients;
    }

    SongServerTestFolder folder;
    std::unique_ptr<SongServer> server;
    std::thread thread;
    Platform::WebClient client;
};

// Three hundred clients each holding a half-sent request, a byte a second (a read time-out that
// each byte renews never ends them), are waited on side by side rather than by a worker each: an
// ordinary request is answered while every one of them is still open, inside their deadline.
TEST_F(SongServerSlowClientTest, AnOrdinaryRequestIsServedWhileThreeHundredSlowClientsHoldConnections)
{
    Start({});
    const auto opened = std::chrono::steady_clock::now();
    auto slow = OpenSlowClients(300, 8);
    for (auto& c : slow)
        ASSERT_TRUE(c->Connected());
    auto request = client.Get("http://127.0.0.1:" + std::to_string(server->Port()) + "/song.mid");
    auto lastTrickle = opened - std::chrono::seconds(1);
    const bool answered = Testing::PollUntil(
        client,
        [&] {
            if (std::chrono::steady_clock::now() - lastTrickle >= std::chrono::seconds(1)) {
                for (auto& c : slow)
                    c->Trickle();
                lastTrickle = std::chrono::steady_clock::now();
            }
            return request->IsDone();
        },
        4.0);
    ASSERT_TRUE(answered) << "not answered within 4 s, before the slow clients' 5 s deadline";
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), SongServerTestFolder::SONG);
    int stillOpen = 0;
    for (auto& c : slow)
        stillOpen += c->ClosedByServer(0) ? 0 : 1;
    EXPECT_EQ(stillOpen, 300) << "the slow clients were within their deadline and the cap";
}

// Bytes that keep coming do not extend the deadline: the whole head must arrive in time.
TEST_F(SongServerSlowClientTest, AHeadStillIncompleteAtTheDeadlineIsDroppedHoweverItTrickles)
{
    RequestHeadLimits limits;
    limits.headDeadline = std::chrono::milliseconds(300);
    Start(limits);
    SlowClient slow("127.0.0.1", server->Port());
    ASSERT_TRUE(slow.Connected());
    bool closed = false;
    for (int i = 0; i < 60 && !closed; ++i) {
        slow.Trickle();
        closed = slow.ClosedByServer(50);
    }
    EXPECT_TRUE(closed) << "still open after 3 s of trickling against a 0.3 s deadline";
}

TEST_F(SongServerSlowClientTest, ConnectionsOverTheCapOfOneAddressAreClosedAtOnceAndOthersStillServed)
{
    RequestHeadLimits limits;
    limits.maxConnectionsPerAddress = 2;
    Start(limits);
    SlowClient first("127.0.0.2", server->Port());
    SlowClient second("127.0.0.2", server->Port());
    SlowClient third("127.0.0.2", server->Port());
    EXPECT_TRUE(third.ClosedByServer(2000));
    EXPECT_FALSE(first.ClosedByServer(0));
    EXPECT_FALSE(second.ClosedByServer(0));
    auto request = Fetch("/song.mid");
    EXPECT_TRUE(request->Succeeded()) << request->Error();
}

// Sent in chunks from the file, yet every byte in place and the length announced up front.
TEST_F(SongServerSlowClientTest, ALargeFileArrivesWholeWithItsLengthAnnounced)
{
    std::string large(5 * 1024 * 1024 + 123, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 2654435761u >> 24);
    SongServerTestFolder::Write(folder.root / "large.mid", large);
    Start({});
    auto request = Fetch("/large.mid");
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BytesExpected(), static_cast<std::int64_t>(large.size()));
    EXPECT_TRUE(request->Text() == large);
}

} // namespace
} // namespace Velto::Pellora
