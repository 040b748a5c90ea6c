/*
 * Runs a callback after a delay, as a routine owned by the given component.
 */
#include "timeline/framework/Helpers.h"

namespace Ovo {

Velto::Platform::RoutineHandle Delegate::Async(Velto::Platform::Component& component, float delay, std::function<void()> callback)
{
    return component.StartRoutine(IDelay(delay, std::move(callback)));
}

// Taken by value, so the routine keeps its own callback through the wait, after Async has
// returned.
Velto::Platform::Routine Delegate::IDelay(float t, std::function<void()> callback)
{
    Velto::Platform::WaitForSeconds wait { t };
    co_await wait;
    if (!callback) {
        Velto::Platform::Log::Warning("Delegate.Async: the delay is over but no action was given");
        co_return;
    }
    callback();
}

} // namespace Ovo
