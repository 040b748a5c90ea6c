/*
 * Creates the engine's calendar clock on first request, then derives each reading from engine
 * time.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <memory>
#include <stdexcept>

namespace Velto::Utils {

WallClock& WallClock::Current()
{
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine)
        throw std::logic_error("No engine is running");
    if (WallClock* clock = engine->GetService<WallClock>())
        return *clock;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double unixNow = std::chrono::duration<double>(now).count();
    return engine->SetService(std::make_unique<WallClock>(unixNow, engine->RealtimeNow()));
}

double WallClock::UnixNow() const
{
    const Platform::Engine* engine = Platform::Engine::Current();
    // Anchored at 1000 with engine time 5, a reading at engine time 8 gives 1003. Without an
    // engine the elapsed part is zero.
    return unixAtStart + ((engine ? engine->RealtimeNow() : realtimeAtStart) - realtimeAtStart);
}

} // namespace Velto::Utils
