/*
 * Starts each routine in the chosen phase and passes a new slow interval on to slow routines
 * already started.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Engine.h"

namespace Velto::Platform {

RoutineHandle RoutineScheduler::Run(Routine routine, SchedulerPhase phase)
{
    return phase == SchedulerPhase::SlowUpdate ? StartSlowRoutine(std::move(routine), slowInterval) : StartRoutine(std::move(routine));
}

void RoutineScheduler::SetSlowUpdateInterval(double seconds)
{
    // Zero, negative and NaN intervals become one second.
    slowInterval = seconds > 0 ? seconds : 1.0;
    GetEngine().Routines().SetSlowInterval(this, slowInterval);
}

} // namespace Velto::Platform
