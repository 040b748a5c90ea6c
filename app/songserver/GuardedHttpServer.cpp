#include "app/songserver/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Velto::Pellora {

namespace {

// Seconds one read or write of an answered request may wait on the client.
constexpr int IO_TIMEOUT_MS = 5000;

// Runs each task at once on the thread that enqueues it: the accept loop's only task is handing
// the socket to the guard, which never blocks.
class InlineTaskQueue final : public httplib::TaskQueue {
public:
    explicit InlineTaskQueue(RequestHeadGuard& guard) : guard(guard) {}
    void enqueue(std::function<void()> task) override { task(); }
    // The accept loop has ended: the guard drops waiting clients and lets answers finish.
    void shutdown() override { guard.Stop(); }

private:
    RequestHeadGuard& guard;
};

bool WaitFor(int socket, short events, int timeoutMs)
{
    pollfd entry { socket, events, 0 };
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void AddressOf(int socket, bool peer, std::string& ip, int& port)
{
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    const int result = peer ? ::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                            : ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    if (result != 0)
        return;
    char text[INET6_ADDRSTRLEN] {};
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    } else {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    }
    ip = text;
}

// A connection whose first bytes were already read by the guard: they are read again first.
class PrefixedSocketStream final : public httplib::Stream {
public:
    PrefixedSocketStream(int socket, const std::string& prefix) : sock(socket), prefix(prefix) {}

    bool is_readable() const override { return offset < prefix.size() || WaitFor(sock, POLLIN, IO_TIMEOUT_MS); }
    bool is_writable() const override { return WaitFor(sock, POLLOUT, IO_TIMEOUT_MS); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (offset < prefix.size()) {
            const size_t count = std::min(size, prefix.size() - offset);
            std::memcpy(ptr, prefix.data() + offset, count);
            offset += count;
            return static_cast<ssize_t>(count);
        }
        if (!WaitFor(sock, POLLIN, IO_TIMEOUT_MS))
            return -1;
        return ::recv(sock, ptr, size, 0);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!WaitFor(sock, POLLOUT, IO_TIMEOUT_MS))
            return -1;
        return ::send(sock, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(sock, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(sock, false, ip, port); }
    socket_t socket() const override { return sock; }

private:
    int sock;
    const std::string& prefix;
    size_t offset { 0 };
};

} // namespace

GuardedHttpServer::GuardedHttpServer(RequestHeadLimits limits) : limits(limits)
{
    new_task_queue = [this] {
        // A new guard for every run of the accept loop; the last one's workers are done by now.
        guard = std::make_unique<RequestHeadGuard>(this->limits, [this](int socket, const std::string& bytesRead) { Answer(socket, bytesRead); });
        return new InlineTaskQueue(*guard);
    };
    set_socket_options([](socket_t sock) {
        // SO_REUSEADDR alone: a restarted server may bind while old connections linger, but a
        // second one cannot listen beside a running one.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

void GuardedHttpServer::WidenBacklog()
{
    // listen() again on a listening socket only changes its backlog.
    ::listen(svr_sock_, SOMAXCONN);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    guard->Admit(sock);
    return true;
}

void GuardedHttpServer::Answer(int socket, const std::string& bytesRead)
{
    PrefixedSocketStream stream(socket, bytesRead);
    bool connectionClosed = false;
    // One request per connection: the game fetches a song now and then, and a kept connection
    // would be one more for a slow client to hold.
    process_request(stream, true, connectionClosed, nullptr);
}

} // namespace Velto::Pellora
