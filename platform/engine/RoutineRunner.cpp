#include "platform/engine/RoutineRunner.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Velto::Platform {

namespace {

RoutineTask& TaskOf(Routine::Handle h) { return *h.promise().task; }

void WaitFromNextFrame(RoutineTask& task, Routine::Handle h, RoutineWait wait)
{
    task.leaf = h;
    task.wait = wait;
    task.resumeFrame = task.runner->CurrentTime().frameCount + 1;
}

std::string Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept
{
    promise_type& promise = self.promise();
    if (promise.continuation) {
        promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    promise.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    RoutineTask* task = parent.promise().task;
    handle.promise().task = task;
    handle.promise().continuation = parent;
    task->leaf = handle;
    task->wait = RoutineWait::Running;
    return handle;
}

bool RoutineHandle::IsRunning() const
{
    auto t = task.lock();
    return t && !t->finished && !t->cancelled;
}

void RoutineHandle::Stop()
{
    if (auto t = task.lock())
        t->cancelled = true;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const noexcept
{
    RoutineTask& self = TaskOf(waiter);
    WaitFromNextFrame(self, waiter, RoutineWait::OtherRoutine);
    self.awaited = task;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { WaitFromNextFrame(TaskOf(h), h, RoutineWait::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask& task = TaskOf(h);
    WaitFromNextFrame(task, h, RoutineWait::ScaledTime);
    task.until = task.runner->CurrentTime().time + seconds;
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask& task = TaskOf(h);
    WaitFromNextFrame(task, h, RoutineWait::RealTime);
    task.until = task.runner->CurrentTime().realtimeSinceStartup + seconds;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask& task = TaskOf(h);
    task.leaf = h;
    task.wait = RoutineWait::EndOfFrame;
}

namespace Detail {

namespace {
// Entries live only from a WaitUntil's making to its suspension, inside one expression on this
// thread, so nothing here outlives the routine that made it.
struct ConditionStash {
    std::vector<std::function<bool()>> slots;
    std::vector<int> free;
};
thread_local ConditionStash stash;
} // namespace

int StashCondition(std::function<bool()> condition)
{
    if (stash.free.empty()) {
        stash.slots.push_back(std::move(condition));
        return static_cast<int>(stash.slots.size()) - 1;
    }
    const int slot = stash.free.back();
    stash.free.pop_back();
    stash.slots[static_cast<std::size_t>(slot)] = std::move(condition);
    return slot;
}

bool StashedConditionHolds(int slot) { return stash.slots[static_cast<std::size_t>(slot)](); }

std::function<bool()> TakeStashedCondition(int slot)
{
    std::function<bool()> condition = std::move(stash.slots[static_cast<std::size_t>(slot)]);
    stash.slots[static_cast<std::size_t>(slot)] = nullptr;
    stash.free.push_back(slot);
    return condition;
}

} // namespace Detail

bool WaitUntil::await_ready() const
{
    bool holds = false;
    try {
        holds = Detail::StashedConditionHolds(slot);
    } catch (...) {
        Detail::TakeStashedCondition(slot);
        throw;
    }
    if (holds)
        Detail::TakeStashedCondition(slot);
    return holds;
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask& task = TaskOf(h);
    WaitFromNextFrame(task, h, RoutineWait::Condition);
    task.condition = Detail::TakeStashedCondition(slot);
}

RoutineRunner::~RoutineRunner()
{
    // Frames are destroyed here, not resumed: a routine never runs past its engine.
    tasks.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner, std::string ownerName, double slowInterval)
{
    if (!routine.Valid())
        return {};
    auto task = std::make_shared<RoutineTask>();
    task->runner = this;
    task->owner = owner;
    task->ownerName = std::move(ownerName);
    task->slowInterval = slowInterval;
    task->nextSlowTick = time.realtimeSinceStartup + slowInterval;
    task->root = std::move(routine);
    task->root.handle.promise().task = task.get();
    task->leaf = task->root.handle;
    tasks.push_back(task);
    RoutineHandle handle(task);
    Resume(task);
    return handle;
}

void RoutineRunner::StopOwnedBy(const void* owner)
{
    for (auto& task : tasks)
        if (task->owner == owner)
            task->cancelled = true;
}

void RoutineRunner::SetSlowInterval(const void* owner, double interval)
{
    for (auto& task : tasks)
        if (task->owner == owner && task->slowInterval > 0) {
            task->slowInterval = interval;
            task->nextSlowTick = std::min(task->nextSlowTick, time.realtimeSinceStartup + interval);
        }
}

bool RoutineRunner::IsDue(RoutineTask& task)
{
    if (task.finished || task.cancelled || task.running || time.frameCount < task.resumeFrame)
        return false;
    if (task.slowInterval > 0) {
        if (time.realtimeSinceStartup < task.nextSlowTick)
            return false;
        task.nextSlowTick = std::max(task.nextSlowTick + task.slowInterval, time.realtimeSinceStartup);
    }
    switch (task.wait) {
    case RoutineWait::Running: return false;
    case RoutineWait::NextFrame: return true;
    case RoutineWait::ScaledTime: return time.time >= task.until;
    case RoutineWait::RealTime: return time.realtimeSinceStartup >= task.until;
    case RoutineWait::EndOfFrame: return false;
    case RoutineWait::Condition: return task.condition();
    case RoutineWait::OtherRoutine: {
        auto other = task.awaited.lock();
        return !other || other->finished || other->cancelled;
    }
    }
    return false;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineTask>& task)
{
    task->wait = RoutineWait::Running;
    task->condition = nullptr;
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->finished && task->root.handle.promise().exception)
        Log::Error("Exception in a routine of '" + task->ownerName + "': " + Describe(task->root.handle.promise().exception));
}

void RoutineRunner::ResumeUpdatePhase()
{
    // Routines started during this pass run their first step inside Start and wait at
    // least until the next frame, so the pass covers only the tasks it began with.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        bool due = false;
        try {
            due = IsDue(*task);
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine condition of '" + task->ownerName + "': " + e.what());
            task->cancelled = true;
        }
        if (due)
            Resume(task);
    }
}

void RoutineRunner::ResumeEndOfFramePhase()
{
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        if (task->wait == RoutineWait::EndOfFrame && !task->finished && !task->cancelled && !task->running)
            Resume(task);
    }
}

void RoutineRunner::Sweep()
{
    std::erase_if(tasks, [](const std::shared_ptr<RoutineTask>& task) {
        return !task->running && (task->finished || task->cancelled);
    });
}

std::size_t RoutineRunner::RunningCount() const
{
    return static_cast<std::size_t>(std::count_if(tasks.begin(), tasks.end(),
        [](const auto& task) { return !task->finished && !task->cancelled; }));
}

} // namespace Velto::Platform
