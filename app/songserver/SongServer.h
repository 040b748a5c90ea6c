#pragma once
// The local web server that hands out the song files of the catalog from one folder. The
// pellora-songserver executable owns one for the life of the process; tests run one in-process
// on a free port. Every request is logged as "<method> <path> <status> <bytes> bytes". Slow or
// many clients are held off by the GuardedHttpServer; files go out from disk in chunks.

#include "app/songserver/GuardedHttpServer.h"

#include <atomic>
#include <filesystem>
#include <string>

namespace Velto::Pellora {

class SongServer {
public:
    explicit SongServer(std::filesystem::path root, RequestHeadLimits limits = {});
    SongServer(const SongServer&) = delete;
    SongServer& operator=(const SongServer&) = delete;

    // Checks the folder and binds host:port (port 0 takes any free one). False, with a log line
    // saying why, when the folder is missing or the address cannot be had (a port in use, even
    // by another song server, is refused).
    bool Bind(const std::string& host, int port);
    int Port() const { return port; }
    const std::filesystem::path& Root() const { return root; }

    // Answers requests until Stop(); call once, after a successful Bind.
    bool Run();
    bool IsRunning() const { return server.is_running(); }
    // May be called from any thread, before, during or after Run; Run returns once the
    // requests being answered are done.
    void Stop();

private:
    void Serve(const httplib::Request& request, httplib::Response& response) const;

    std::filesystem::path root;
    GuardedHttpServer server;
    int port { 0 };
    std::atomic<bool> runStarted { false };
    std::atomic<bool> runFinished { false };
    std::atomic<bool> stopRequested { false };
};

} // namespace Velto::Pellora
