#pragma once
// The engine's routine scheduler. It owns every running routine and resumes each one in the
// frame phase its wait names. One runner lives in each Engine.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {

class Component;

enum class RoutineWait { Running, NextFrame, ScaledTime, RealTime, EndOfFrame, Condition, OtherRoutine };

struct RoutineTask {
    RoutineRunner* runner { nullptr };
    std::uint64_t generation { 0 }; // changes each time the record is reused
    Routine root;
    std::coroutine_handle<> leaf; // the innermost routine of the chain, the one to resume
    RoutineWait wait { RoutineWait::Running };
    std::int64_t resumeFrame { 0 }; // never resumed before this frame
    double until { 0 };
    std::function<bool()> condition;
    bool polled { true }; // false: whoever makes the condition hold asks for the frame (WaitUntilAsked)
    std::weak_ptr<RoutineTask> awaited;
    std::uint64_t awaitedGeneration { 0 };
    const void* owner { nullptr }; // identity only, never dereferenced: the component that started it
    Handle<Component> ownerHandle; // for error messages; null once the owner is gone
    double slowInterval { 0 };     // > 0: resumed only on the slow-update ticks of that interval
    double nextSlowTick { 0 };
    bool finished { false };
    bool cancelled { false };
    bool running { false };
};

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine's first step at once. slowInterval > 0 puts it in the slow-update phase.
    RoutineHandle Start(Routine routine, const Component& owner, double slowInterval = 0);
    void StopOwnedBy(const void* owner);
    void SetSlowInterval(const void* owner, double interval);

    void ResumeUpdatePhase();
    void ResumeEndOfFramePhase();
    // Frees the frames of ended and stopped routines. Called once a frame, outside any routine.
    void Sweep();

    std::size_t RunningCount() const;
    // After a frame: the moment (realtimeSinceStartup's clock) by which a frame must run for the
    // next routine to go on, at or before this frame's when that is the next frame; infinity
    // when none waits on time or frames. A scaled wait longer than the longest frame step is met
    // by several frames, as time steps by at most maximumDeltaTime a frame.
    double NextDue() const;
    const Time& CurrentTime() const { return time; }

private:
    bool IsDue(RoutineTask& task);
    void Resume(const std::shared_ptr<RoutineTask>& task);

    const Time& time;
    std::vector<std::shared_ptr<RoutineTask>> tasks;
    std::vector<std::shared_ptr<RoutineTask>> spare; // ended records, reused by later starts
    std::uint64_t nextGeneration { 1 };
};

} // namespace Velto::Platform
