#include "platform/net/EngineWeb.h"

#include "platform/engine/Engine.h"

namespace Velto::Platform {

WebClient& AttachWeb(Engine& engine)
{
    if (WebClient* existing = engine.GetService<WebClient>())
        return *existing;
    WebClient& client = engine.SetService(std::make_unique<WebClient>());
    // The hook lives as long as the engine, and so does the service it polls.
    engine.AddFrameHook(FramePhase::Early, [&client] { client.Poll(); });
    return client;
}

WebClient& Web(Engine& engine) { return AttachWeb(engine); }

} // namespace Velto::Platform
