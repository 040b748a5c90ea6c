#pragma once
// Runs the web requests of one engine on curl's multi interface. The engine owns one client and
// calls Poll() once per frame on the main thread; Poll moves every transfer along without ever
// waiting on the network. Requests still running when the client dies end as "Request aborted".
// Not thread-safe: create requests and poll from the one thread that owns the client.

#include "platform/net/WebRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {

class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET; the transfer itself begins on the next Poll(). Failures of any kind, an
    // unsupported or malformed address included, arrive through the request, never as a throw.
    std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});

    // Sends and receives whatever the sockets allow right now, then finishes completed, aborted
    // and stalled requests.
    void Poll();

    std::size_t InFlightCount() const { return transfers.size(); }

private:
    struct Transfer;

    void Release(Transfer& transfer);
    void ReleaseFinished();

    void* multi { nullptr }; // CURLM*, kept opaque so curl's header stays inside this library
    std::vector<std::unique_ptr<Transfer>> transfers;
};

} // namespace Velto::Platform
