#pragma once
// Web requests inside the frame loop: the engine owns one WebClient as a service and polls it
// once per frame, before any component runs, so a routine that waits on a request sees its
// progress move frame by frame without ever blocking the main thread.
//
//     auto request = Web(engine).Get(url, options);
//     co_await WaitForRequest { request };
//     if (request->HasError()) ...

#include "platform/engine/Routine.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

#include <memory>

namespace Velto::Platform {

class Engine;

// Attaches the client once; later calls return the same one.
WebClient& AttachWeb(Engine& engine);
// The engine's client, attached on first use.
WebClient& Web(Engine& engine);

// Resumes the routine on the first frame the request is done (successful or not). The
// routine keeps the request in a named local while it waits; the wait only looks at it.
struct WaitForRequest : WaitUntil {
    explicit WaitForRequest(const std::shared_ptr<WebRequest>& request)
        : WaitUntil([watched = request.get()] { return !watched || watched->IsDone(); })
    {
    }
};

} // namespace Velto::Platform
