/*
 * Reads request heads on a single epoll thread and passes each connection to a worker pool once
 * its blank line has arrived. Admit puts a socket in the waiting map and ReadHeads collects its
 * bytes; it then leaves through ReadFrom to a worker, or through Close on overflow, failure,
 * deadline or stop. One mutex covers the map, the counts and the stopped flag, but is not held
 * while a request is served. Both ways out end in one Release, which keeps the caps true.
 */
#include "app/songserver/RequestHeadGuard.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

namespace Velto::Pellora {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Leaves out the port, so the connections of one host count together. Failed lookups give an empty
// string and share one count.
std::string PeerAddress(int socket)
{
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] {};
    const void* raw = address.ss_family == AF_INET6 ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6&>(address).sin6_addr)
                                                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in&>(address).sin_addr);
    return ::inet_ntop(address.ss_family, raw, text, sizeof(text)) ? text : "";
}

void SetBlocking(int socket, bool blocking)
{
    const int flags = ::fcntl(socket, F_GETFL, 0);
    ::fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void CloseSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

} // namespace

// The address is kept here because it can no longer be asked for once the socket is closed, and
// Release needs it after that.
struct RequestHeadGuard::Waiting {
    std::string address;
    SteadyClock::time_point deadline;
    std::string bytes;
};

RequestHeadGuard::RequestHeadGuard(RequestHeadLimits limits, Serve serve)
    : limits(limits)
    , serve(std::move(serve))
    , poller(::epoll_create1(EPOLL_CLOEXEC))
    , wakeup(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , workers(std::make_unique<httplib::ThreadPool>(static_cast<size_t>(std::max(1, limits.workers))))
{
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = wakeup;
    ::epoll_ctl(poller, EPOLL_CTL_ADD, wakeup, &event);
    // Started last, because the thread uses the poller at once.
    reader = std::thread([this] { ReadHeads(); });
}

RequestHeadGuard::~RequestHeadGuard()
{
    // The reader must have ended before the descriptors it waits on are closed.
    Stop();
    ::close(wakeup);
    ::close(poller);
}

void RequestHeadGuard::Admit(int socket)
{
    const std::string address = PeerAddress(socket);
    std::lock_guard lock(mutex);
    int& fromAddress = perAddress[address];
    if (stopped || open >= limits.maxConnections || fromAddress >= limits.maxConnectionsPerAddress) {
        // The lookup above made a zero entry for a new address; without this, refused clients
        // would leave entries behind.
        if (fromAddress == 0)
            perAddress.erase(address);
        CloseSocket(socket);
        return;
    }
    ++fromAddress;
    ++open;
    // ReadFrom reads until nothing is left; on a blocking socket that last read would hold up all
    // other connections.
    SetBlocking(socket, false);
    waiting[socket] = std::make_unique<Waiting>(Waiting { address, SteadyClock::now() + limits.headDeadline, {} });
    epoll_event event {};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = socket;
    // The counts and the map entry are already in place, so Close can take back exactly what was
    // added.
    if (::epoll_ctl(poller, EPOLL_CTL_ADD, socket, &event) != 0)
        Close(socket);
}

void RequestHeadGuard::Stop()
{
    {
        std::lock_guard lock(mutex);
        if (stopped)
            return;
        stopped = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeup, &one, sizeof(one));
    // Joined without the mutex: the reader must lock it to see the flag, so holding it here would
    // deadlock.
    reader.join();
    {
        std::lock_guard lock(mutex);
        while (!waiting.empty())
            Close(waiting.begin()->first);
    }
    // Requests being answered finish first.
    workers->shutdown();
}

void RequestHeadGuard::ReadHeads()
{
    std::array<epoll_event, 64> events {};
    for (;;) {
        // A tenth of a second is how late a deadline may be noticed.
        const int ready = ::epoll_wait(poller, events.data(), static_cast<int>(events.size()), 100);
        std::lock_guard lock(mutex);
        if (stopped)
            return;
        for (int i = 0; i < ready; ++i)
            if (events[static_cast<size_t>(i)].data.fd != wakeup)
                ReadFrom(events[static_cast<size_t>(i)].data.fd);
        // Runs after each batch of events too, so steady traffic cannot put off the deadlines.
        DropExpired(SteadyClock::now());
    }
}

void RequestHeadGuard::ReadFrom(int socket)
{
    auto it = waiting.find(socket);
    if (it == waiting.end())
        return;
    Waiting& connection = *it->second;
    char buffer[4096];
    for (;;) {
        const ssize_t received = ::recv(socket, buffer, sizeof(buffer), 0);
        if (received > 0) {
            connection.bytes.append(buffer, static_cast<size_t>(received));
            // Counts everything received, including body bytes that came along. With the default
            // of 16384, four full reads of 4096 still pass and one more byte closes the
            // connection.
            if (connection.bytes.size() > limits.maxHeadBytes)
                return Close(socket);
            continue;
        }
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        return Close(socket); // the client closed, or the connection failed
    }
    // Searches all bytes so far, so a blank line split between two reads is found.
    if (connection.bytes.find("\r\n\r\n") == std::string::npos)
        return;

    // Complete: the connection leaves the guard's watch for a worker.
    ::epoll_ctl(poller, EPOLL_CTL_DEL, socket, nullptr);
    SetBlocking(socket, true);
    auto handed = std::move(it->second);
    waiting.erase(it);
    // The task must be copyable, which a lambda holding a unique_ptr is not, hence the shared_ptr.
    workers->enqueue([this, socket, handed = std::shared_ptr<Waiting>(std::move(handed))] {
        serve(socket, handed->bytes);
        CloseSocket(socket);
        std::lock_guard lock(mutex);
        Release(handed->address);
    });
}

void RequestHeadGuard::DropExpired(SteadyClock::time_point now)
{
    // Collected first, because Close erases from the map being walked.
    std::vector<int> expired;
    for (const auto& [socket, connection] : waiting)
        if (now >= connection->deadline)
            expired.push_back(socket);
    for (const int socket : expired)
        Close(socket);
}

void RequestHeadGuard::Close(int socket)
{
    auto it = waiting.find(socket);
    if (it == waiting.end())
        return;
    ::epoll_ctl(poller, EPOLL_CTL_DEL, socket, nullptr);
    // The system may reuse the number at once, but Admit waits for the mutex held here, so the old
    // entry is gone before a new one takes its key.
    CloseSocket(socket);
    const std::string address = it->second->address;
    waiting.erase(it);
    Release(address);
}

// Needs the mutex held. An address leaves the map when its count reaches zero, so the map does not
// grow with past clients.
void RequestHeadGuard::Release(const std::string& address)
{
    --open;
    auto it = perAddress.find(address);
    if (it != perAddress.end() && --it->second <= 0)
        perAddress.erase(it);
}

} // namespace Velto::Pellora
