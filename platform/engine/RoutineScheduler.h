#pragma once
// The frame-step routine scheduler: a component that runs routines either every frame (the
// update phase) or in a slow-update phase, where they are looked at once per interval of real
// time. Services that tick slowly (the lives countdown) use the slow phase so they cost
// nothing on the frames between ticks.

#include "platform/engine/Component.h"

namespace Velto::Platform {

enum class SchedulerPhase { Update, SlowUpdate };

class RoutineScheduler final : public Component {
public:
    RoutineHandle Run(Routine routine, SchedulerPhase phase = SchedulerPhase::Update);
    void SetSlowUpdateInterval(double seconds);
    double SlowUpdateInterval() const { return slowInterval; }
    const char* TypeName() const override { return "RoutineScheduler"; }

private:
    double slowInterval { 1.0 };
};

} // namespace Velto::Platform
