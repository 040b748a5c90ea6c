#pragma once
// Routines: C++20 coroutines that the frame loop resumes, the way long work is written in the
// game (wait a few seconds, the next frame, the end of a download). A routine is started on a
// component and ends with it: deactivating or destroying the component's object ends every
// routine started on it. The first step of a routine runs at once, inside the start call.
//
//     Routine Blink() {
//         for (;;) { co_await WaitForSeconds{0.5f}; Toggle(); }
//     }
//     StartRoutine(Blink());
//
// A routine may co_await another Routine (it runs at once, and the caller goes on when it
// ends, an exception in it passing to the caller) or a RoutineHandle of one started apart.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Velto::Platform {

class RoutineRunner;
struct RoutineTask;

namespace Detail {
// Routine frames come from per-size free lists, so the routines a game starts every tap (a
// delayed note, a fade) allocate nothing once the first of each size has been made.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
} // namespace Detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task { nullptr };        // the scheduler record this routine runs under
        std::coroutine_handle<> continuation; // the routine that awaits this one, if any
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        static void* operator new(std::size_t size) { return Detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { Detail::FreeRoutineFrame(frame, size); }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a child routine: it starts at once under the caller's task.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const
    {
        if (handle && handle.promise().exception)
            std::rethrow_exception(handle.promise().exception);
    }

private:
    friend class RoutineRunner;
    void Destroy()
    {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Names a running routine so it can be stopped or awaited. Stays safe after the routine ends,
// also once its record has been reused for another routine (the generation tells them apart).
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::weak_ptr<RoutineTask> t, std::uint64_t generation) : task(std::move(t)), generation(generation) {}

    bool IsRunning() const;
    void Stop();

    // Awaiting a handle waits until that routine has ended (or was stopped).
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineTask> Live() const;

    std::weak_ptr<RoutineTask> task;
    std::uint64_t generation { 0 };
};

// Awaitables. Each records on the awaiting routine's task what it waits for; the frame loop
// resumes the routine once that holds.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Scaled game seconds: stops while the time scale is 0.
struct WaitForSeconds {
    float seconds { 0 };
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds, unaffected by the time scale.
struct WaitForRealSeconds {
    float seconds { 0 };
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn, before objects marked for destruction go.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

namespace Detail {
// Conditions wait here between the making of a WaitUntil and its suspension. g++ 12 destroys
// the temporaries of a co_await expression that suspends twice, so neither the awaiter nor
// the condition handed to it may own anything: a WaitUntil holds only its slot number here,
// and takes only conditions that are trivially destructible (capture by reference, or raw
// pointers to what the routine keeps alive in named locals).
int StashCondition(std::function<bool()> condition);
bool StashedConditionHolds(int slot);
std::function<bool()> TakeStashedCondition(int slot);
} // namespace Detail

// Checked once per frame, from the next frame on; resumes on the first frame it holds.
// Made only to be awaited at once: `co_await WaitUntil { [&] { return ready; } };`.
struct WaitUntil {
    template<typename Condition>
    explicit WaitUntil(Condition&& condition) : slot(Detail::StashCondition(std::function<bool()>(std::forward<Condition>(condition))))
    {
        static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
            "a WaitUntil condition must own nothing: capture by reference or by raw pointer");
    }

    bool await_ready() const;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

    int slot;
};

// A WaitUntil whose condition only the game's own work in a frame makes true, by code that asks
// for the next frame as it does (Engine::KeepAwake): a resting host runs no frames to poll it.
struct WaitUntilAsked : WaitUntil {
    using WaitUntil::WaitUntil;
    void await_suspend(Routine::Handle h) const noexcept;
};

} // namespace Velto::Platform
