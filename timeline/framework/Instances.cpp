/*
 * Finds the engine running on the calling thread and keeps one Instances attached to it as a
 * service; without a running engine, both lookups raise NullReferenceError.
 */
#include "timeline/framework/Instances.h"

#include "timeline/framework/Errors.h"

namespace Ovo {

Velto::Platform::Engine& CurrentEngine()
{
    Velto::Platform::Engine* engine = Velto::Platform::Engine::Current();
    if (!engine)
        throw NullReferenceError("No engine is running on this thread");
    return *engine;
}

Instances& Instances::Current()
{
    Velto::Platform::Engine& engine = CurrentEngine();
    if (Instances* existing = engine.GetService<Instances>())
        return *existing;
    return engine.SetService(std::make_unique<Instances>());
}

} // namespace Ovo
