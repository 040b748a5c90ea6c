/*
 * Runs coroutines as tasks that the frame loop resumes when what they wait for has come. Start
 * gives a routine a record and runs its first step; each co_await then stores in that record the
 * innermost suspended coroutine and the kind of wait. The update pass asks IsDue and calls Resume,
 * the end-of-frame pass resumes its own kind of wait, and NextDue tells when a frame is next
 * needed. Stopping only marks a record, and Sweep later frees the frames and keeps the record for
 * reuse. Coroutine frames and pending conditions are held in thread-local stores.
 */
#include "platform/engine/RoutineRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Component.h"

#include <algorithm>
#include <limits>

namespace Velto::Platform {

namespace {

RoutineTask& TaskOf(Routine::Handle h) { return *h.promise().task; }

// Shared by the waits that the update pass resumes. Suspending in frame 100 sets resumeFrame to
// 101, so even a wait of zero seconds lets go of the current frame. Setting polled here also
// undoes what an earlier WaitUntilAsked left in the record.
void WaitFromNextFrame(RoutineTask& task, Routine::Handle h, RoutineWait wait)
{
    task.leaf = h;
    task.wait = wait;
    task.polled = true;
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

// Goes through the handle and not the raw owner pointer, because the component may be gone by the
// time an error is logged.
std::string OwnerName(const RoutineTask& task)
{
    const Component* owner = task.ownerHandle.Get();
    return owner ? owner->Name() : std::string("a destroyed object");
}

// Frames are kept in free lists by size class (64-byte steps up to 2 KiB); larger ones, rare,
// go straight to the heap. The lists belong to the thread that runs the routines.
constexpr std::size_t FRAME_STEP = 64;
constexpr std::size_t POOLED_FRAME_LIMIT = 2048;

// Written into the unused frame's own memory, so the free lists need no storage of their own.
struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* lists[POOLED_FRAME_LIMIT / FRAME_STEP] {};
    ~FramePool()
    {
        for (FreeFrame*& list : lists)
            while (list) {
                FreeFrame* frame = list;
                list = frame->next;
                ::operator delete(frame);
            }
    }
};

thread_local FramePool framePool;

// Rounds up to a list index: 64 bytes gives 0, 100 gives (100 + 63) / 64 - 1 = 1, and 2048 gives
// 31, the last list. The size must be at least 1, or the subtraction wraps.
std::size_t SizeClass(std::size_t size) { return (size + FRAME_STEP - 1) / FRAME_STEP - 1; }

} // namespace

namespace Detail {

void* AllocateRoutineFrame(std::size_t size)
{
    if (size > POOLED_FRAME_LIMIT)
        return ::operator new(size);
    FreeFrame*& list = framePool.lists[SizeClass(size)];
    if (FreeFrame* frame = list) {
        list = frame->next;
        return frame;
    }
    // Allocates the full class size, not the size asked for, since the block may later serve a
    // larger frame of the same class: a 100-byte frame gets 128 bytes.
    return ::operator new((SizeClass(size) + 1) * FRAME_STEP);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept
{
    if (size > POOLED_FRAME_LIMIT) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& list = framePool.lists[SizeClass(size)];
    // The initializer reads the old head before the assignment replaces it, so the freed frame is
    // linked in front.
    list = new (frame) FreeFrame { list };
}

} // namespace Detail

// Runs when a coroutine reaches its end. A child hands control straight to the routine awaiting
// it, which becomes the leaf again; a root marks the task finished and returns control to Resume.
// The frame stays suspended rather than destroyed, so its stored exception can still be read.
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
    // The child must know its task before it runs, because its own co_awaits find the record
    // through its promise.
    handle.promise().task = task;
    handle.promise().continuation = parent;
    task->leaf = handle;
    task->wait = RoutineWait::Running;
    // Returning the handle transfers control to the child without nesting another resume call, so
    // the child's first step runs at once.
    return handle;
}

std::shared_ptr<RoutineTask> RoutineHandle::Live() const
{
    // The lock fails once the record is gone, and the generation differs once it has been swept or
    // reused; both give null.
    auto t = task.lock();
    return t && t->generation == generation ? t : nullptr;
}

bool RoutineHandle::IsRunning() const
{
    auto t = Live();
    return t && !t->finished && !t->cancelled;
}

void RoutineHandle::Stop()
{
    if (auto t = Live())
        t->cancelled = true;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const noexcept
{
    RoutineTask& self = TaskOf(waiter);
    WaitFromNextFrame(self, waiter, RoutineWait::OtherRoutine);
    // The generation is kept along with the record, so the wait also ends if the record is reused
    // before the waiter is looked at again.
    self.awaited = task;
    self.awaitedGeneration = generation;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { WaitFromNextFrame(TaskOf(h), h, RoutineWait::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept
{
    RoutineTask& task = TaskOf(h);
    WaitFromNextFrame(task, h, RoutineWait::ScaledTime);
    // The deadline is on the scaled clock, so IsDue must compare it with time.time;
    // WaitForRealSeconds uses the real-time clock for both.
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
    // Sets no resumeFrame, so a routine that gets here during the update pass goes on at the end
    // of the same frame.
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
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly
    // before it is offered for reuse.
    stash.slots[static_cast<std::size_t>(slot)] = nullptr;
    stash.free.push_back(slot);
    return condition;
}

} // namespace Detail

// A condition that already holds skips the suspension altogether. The slot must be given back
// exactly once: here if the condition throws or holds, otherwise in await_suspend.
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

void WaitUntilAsked::await_suspend(Routine::Handle h) const noexcept
{
    WaitUntil::await_suspend(h);
    // Must follow the base call, which sets polled to true. The condition is still tested in
    // frames that run; NextDue just asks for no frame on its account.
    TaskOf(h).polled = false;
}

RoutineRunner::~RoutineRunner()
{
    // Frames are destroyed here, not resumed: a routine never runs past its engine.
    tasks.clear();
    spare.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, const Component& owner, double slowInterval)
{
    if (!routine.Valid())
        return {};
    std::shared_ptr<RoutineTask> task;
    if (spare.empty()) {
        task = std::make_shared<RoutineTask>();
    } else {
        task = std::move(spare.back());
        spare.pop_back();
    }
    task->runner = this;
    // Numbers are not repeated within a runner, so handles to a record's earlier routines cannot
    // match the new one.
    task->generation = nextGeneration++;
    task->owner = &owner;
    task->ownerHandle = Handle<Component>(&owner);
    task->slowInterval = slowInterval;
    task->nextSlowTick = time.realtimeSinceStartup + slowInterval;
    task->root = std::move(routine);
    task->root.handle.promise().task = task.get();
    task->leaf = task->root.handle;
    // Listed before its first step runs, so that StopOwnedBy called from within that step finds
    // it.
    tasks.push_back(task);
    RoutineHandle handle(task, task->generation);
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
    // Touches only tasks started with a slow interval. The next tick may move closer but not away:
    // with a tick due at 20 and the time at 10, an interval of 2 gives 12, while 30 leaves 20.
    for (auto& task : tasks)
        if (task->owner == owner && task->slowInterval > 0) {
            task->slowInterval = interval;
            task->nextSlowTick = std::min(task->nextSlowTick, time.realtimeSinceStartup + interval);
        }
}

// Not a pure test: it uses up the slow tick when one has come, even if the wait itself does not
// hold yet, and it runs the condition, which may throw.
bool RoutineRunner::IsDue(RoutineTask& task)
{
    if (task.finished || task.cancelled || task.running || time.frameCount < task.resumeFrame)
        return false;
    if (task.slowInterval > 0) {
        if (time.realtimeSinceStartup < task.nextSlowTick)
            return false;
        // Keeps the rhythm without making up for missed ticks. With a tick at 10 and an interval
        // of 0.5, a check at 10.1 sets 10.5, but a check at 12 sets 12.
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
        return !other || other->generation != task.awaitedGeneration || other->finished || other->cancelled;
    }
    }
    return false;
}

// Gives the earliest real time at which a task needs a frame, or infinity when none asks for one.
// Unlike IsDue it changes nothing and calls no condition.
double RoutineRunner::NextDue() const
{
    const double now = time.realtimeSinceStartup;
    double due = std::numeric_limits<double>::infinity();
    for (const std::shared_ptr<RoutineTask>& task : tasks) {
        if (task->finished || task->cancelled || task->running)
            continue;
        double at = due;
        switch (task->wait) {
        case RoutineWait::Running:
        case RoutineWait::EndOfFrame: continue; // resumed inside the frame that set them
        case RoutineWait::NextFrame: at = now; break;
        case RoutineWait::Condition:
            if (!task->polled)
                continue;
            at = now;
            break;
        case RoutineWait::ScaledTime:
            if (time.timeScale <= 0)
                continue;
            // Turns scaled time left into real time: 2 seconds left at time scale 2 is 1 real
            // second. The cap makes a longer wait ask for frames in between.
            at = now + std::min((task->until - time.time) / time.timeScale, static_cast<double>(time.maximumDeltaTime));
            break;
        case RoutineWait::RealTime: at = task->until; break;
        case RoutineWait::OtherRoutine: {
            // The awaited routine's own wait wakes the frame it ends in; the waiter goes on in the next.
            const auto other = task->awaited.lock();
            if (other && other->generation == task->awaitedGeneration && !other->finished && !other->cancelled)
                continue;
            at = now;
            break;
        }
        }
        // A wait set in the current frame asks for the next frame at once, whatever its own
        // deadline.
        if (time.frameCount < task->resumeFrame)
            at = now;
        if (task->slowInterval > 0)
            at = std::max(at, task->nextSlowTick);
        due = std::min(due, at);
    }
    return due;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineTask>& task)
{
    // Cleared before resuming, since the step records its next wait in these same fields. The
    // running flag keeps the passes from re-entering the task and Sweep from destroying a frame
    // that is executing.
    task->wait = RoutineWait::Running;
    task->condition = nullptr;
    task->running = true;
    task->leaf.resume();
    task->running = false;
    // A child's exception reaches the root by being rethrown in each awaiting parent, so only one
    // that no parent caught is logged here.
    if (task->finished && task->root.handle.promise().exception)
        Log::Error("Exception in a routine of '" + OwnerName(*task) + "': " + Describe(task->root.handle.promise().exception));
}

void RoutineRunner::ResumeUpdatePhase()
{
    // Routines started during this pass run their first step inside Start and wait at
    // least until the next frame, so the pass covers only the tasks it began with.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        // A copy, not a reference: a routine may call Start, and the growing vector would move its
        // elements.
        std::shared_ptr<RoutineTask> task = tasks[i];
        bool due = false;
        try {
            due = IsDue(*task);
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine condition of '" + OwnerName(*task) + "': " + e.what());
            // A condition that throws ends its own routine, and the pass goes on with the others.
            task->cancelled = true;
        }
        if (due)
            Resume(task);
    }
}

void RoutineRunner::ResumeEndOfFramePhase()
{
    // Each task is visited at most once, so one that awaits the end of the frame again waits for
    // the next pass.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        if (task->wait == RoutineWait::EndOfFrame && !task->finished && !task->cancelled && !task->running)
            Resume(task);
    }
}

void RoutineRunner::Sweep()
{
    // Ended records go back to the spare list with their frames freed; a RoutineHandle that
    // still names one sees a new generation there and answers "not running". The running ones
    // close up in place, keeping their order, so a frame in which routines end allocates nothing.
    auto ended = [](const std::shared_ptr<RoutineTask>& task) { return !task->running && (task->finished || task->cancelled); };
    // With A, B and C where B has ended, C moves into slot 1 and the list shrinks to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask>& task = tasks[i];
        if (!ended(task)) {
            if (kept != i)
                tasks[kept] = std::move(task);
            ++kept;
            continue;
        }
        // Destroying the root frame also destroys the child Routines it holds, and so their
        // frames.
        task->root = Routine {};
        task->leaf = {};
        task->wait = RoutineWait::Running;
        task->condition = nullptr;
        task->awaited.reset();
        task->owner = nullptr;
        task->ownerHandle.Reset();
        task->finished = false;
        task->cancelled = false;
        ++task->generation;
        spare.push_back(std::move(task));
    }
    tasks.resize(kept);
}

std::size_t RoutineRunner::RunningCount() const
{
    // Leaves out tasks that have ended but are not yet swept, so it can be less than the size of
    // the list.
    return static_cast<std::size_t>(std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return !task->finished && !task->cancelled; }));
}

} // namespace Velto::Platform
