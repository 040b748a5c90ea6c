#pragma once
// Test helpers for web requests: drive a WebClient until a request ends, within a wall-clock
// limit so a transfer that never finishes fails the test instead of stalling it, and a port
// that listens but never answers, for the stall cases. Header-only: a test that includes it
// links pellora_net itself.

#include "platform/net/WebClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace Velto::Testing {

// Polls until `done` holds or `limitSeconds` pass; true when it held. Sleeps a millisecond
// between polls, as a frame loop would wait for the next frame.
inline bool PollUntil(Platform::WebClient& client, const std::function<bool()>& done, double limitSeconds = 10)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline bool PollUntilDone(Platform::WebClient& client, const Platform::WebRequest& request, double limitSeconds = 10)
{
    return PollUntil(
        client, [&] { return request.IsDone(); }, limitSeconds);
}

// A loopback port that never answers. With Handshake::Completes the kernel accepts each
// connection into the backlog and nobody reads or writes: the server that "accepts and sends
// nothing". With Handshake::Hangs the backlog is already full, so a connection attempt is
// never even answered, as with an unreachable host.
class SilentPort {
public:
    enum class Handshake { Completes, Hangs };

    explicit SilentPort(Handshake handshake = Handshake::Completes)
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        const int backlog = handshake == Handshake::Hangs ? 0 : 16;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, backlog) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        // A backlog of 0 still holds one connection; this one fills it.
        if (handshake == Handshake::Hangs) {
            filler = ::socket(AF_INET, SOCK_STREAM, 0);
            if (filler < 0 || ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                return;
        }
        port = ntohs(address.sin_port);
    }
    ~SilentPort()
    {
        for (const int fd : { filler, listener }) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Port() const { return port; } // 0 when the socket could not be set up
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    int listener { -1 };
    int filler { -1 };
    int port { 0 };
};

} // namespace Velto::Testing
