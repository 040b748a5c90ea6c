#pragma once
// Stands between the song server's accept loop and its workers, so that slow clients can never
// starve it. Every accepted connection is handed here at once (the accept loop never waits on a
// client); one thread reads the request heads of all waiting connections side by side, with a
// whole-head deadline that no trickle of bytes extends, and a cap on connections per client
// address. Only a connection whose head is complete reaches a worker, with the bytes read so far.
// The server owns one for as long as it listens.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class ThreadPool;
}

namespace Velto::Pellora {

struct RequestHeadLimits {
    // From accept to the blank line that ends the headers, however the bytes arrive.
    std::chrono::milliseconds headDeadline { 5000 };
    // Connections one address may hold at once, waiting or being served; more are closed at once.
    int maxConnectionsPerAddress { 8 };
    // All connections at once, so no client count can exhaust the process's descriptors.
    int maxConnections { 1024 };
    // The largest request head taken (request line and headers).
    std::size_t maxHeadBytes { 16 * 1024 };
    // Threads that answer complete requests. Well above the cap per address, so one address
    // reading its answers slowly cannot hold every worker.
    int workers { 32 };
};

class RequestHeadGuard {
public:
    // Runs on a worker with a connection whose head is complete and the bytes read from it; the
    // guard closes the socket after it returns.
    using Serve = std::function<void(int socket, const std::string& bytesRead)>;

    RequestHeadGuard(RequestHeadLimits limits, Serve serve);
    ~RequestHeadGuard();
    RequestHeadGuard(const RequestHeadGuard&) = delete;
    RequestHeadGuard& operator=(const RequestHeadGuard&) = delete;

    // Takes an accepted socket; never blocks. A connection over a cap is closed at once.
    void Admit(int socket);
    // Drops the connections still waiting and waits for those being answered. Idempotent.
    void Stop();

private:
    struct Waiting;

    void ReadHeads();
    void ReadFrom(int socket);
    void DropExpired(std::chrono::steady_clock::time_point now);
    // Forgets a connection (the mutex held) and, unless it goes to a worker, closes it.
    void Close(int socket);
    void Release(const std::string& address);

    RequestHeadLimits limits;
    Serve serve;
    int poller { -1 }; // epoll
    int wakeup { -1 }; // eventfd that ends ReadHeads
    std::mutex mutex;
    std::map<int, std::unique_ptr<Waiting>> waiting;
    std::map<std::string, int> perAddress;
    int open { 0 };
    bool stopped { false };
    std::unique_ptr<httplib::ThreadPool> workers;
    std::thread reader;
};

} // namespace Velto::Pellora
