#pragma once
// A client that opens a connection from a chosen loopback address (all of 127/8 reaches this
// machine) and sends its request head as slowly as it likes: the slow clients a server must
// never let starve everyone else.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace Velto::Testing {

class SlowClient {
public:
    SlowClient(const std::string& fromAddress, int port)
    {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr);
        sockaddr_in server {};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0
            && ::connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0;
        Send("GET /song.mid HTTP/1.1\r\nHost: x\r\n");
    }
    ~SlowClient()
    {
        if (socket >= 0)
            ::close(socket);
    }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool Connected() const { return connected; }
    // One more byte of a header that never ends.
    void Trickle() { Send("X"); }

    // True when the server closed the connection within the limit (a read ends with no bytes).
    bool ClosedByServer(int limitMs) const
    {
        pollfd readable { socket, POLLIN, 0 };
        if (::poll(&readable, 1, limitMs) <= 0)
            return false;
        char byte;
        return ::recv(socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    void Send(const std::string& text)
    {
        if (socket >= 0)
            (void)::send(socket, text.data(), text.size(), MSG_NOSIGNAL);
    }

    int socket { -1 };
    bool connected { false };
};

} // namespace Velto::Testing
