#pragma once
// cpp-httplib's server with its accept path put behind a RequestHeadGuard. The library hands each
// accepted socket to its task queue; here that queue passes the socket straight to the guard on
// the accept thread, and the guard's workers answer complete requests through the library's own
// request handling, reading first the bytes the guard already took. The library alone would give
// each connection a worker from accept on, with a read time-out that every trickled byte renews,
// so a handful of slow clients would hold every worker.
//
// Also refuses to share its port: the library's default socket options set SO_REUSEPORT, which
// lets a second server bind the same port and take half the requests.

#include "app/songserver/RequestHeadGuard.h"

#include <httplib.h>

#include <memory>
#include <string>

namespace Velto::Pellora {

class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(RequestHeadLimits limits = {});

    // The library listens with a backlog of 5, so a burst of connections would wait on SYN
    // retries before the guard ever saw them; call after binding.
    void WidenBacklog();

private:
    // Called by the library's accept loop through its task queue.
    bool process_and_close_socket(socket_t sock) override;
    void Answer(int socket, const std::string& bytesRead);

    RequestHeadLimits limits;
    std::unique_ptr<RequestHeadGuard> guard;
};

} // namespace Velto::Pellora
