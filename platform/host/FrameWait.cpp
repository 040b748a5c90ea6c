#include "platform/host/FrameWait.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/SdlEventBridge.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Velto::Platform {

namespace {

constexpr Uint32 NO_EVENT_TYPE = static_cast<Uint32>(-1);
// Headless, a press is counted just before SDL queues it; after the count the wait gives it this
// long to land in the queue, so the frame it wakes sees it.
constexpr auto LANDING = std::chrono::milliseconds(2);

// Both waits sleep whole milliseconds, as SDL's timeouts do, and the last one is left to the next
// frame rather than overslept: waking a little early costs a frame nothing, waking late costs it
// its rate.
int WholeMilliseconds(double seconds) { return static_cast<int>(seconds * 1000); }
// A rest ends on the moment asked for or just after, never before: a routine due then (a note
// of a chord, a countdown's tick) would otherwise find itself not yet due and wait a frame more.
int MillisecondsAfter(double seconds) { return static_cast<int>(std::ceil(seconds * 1000)); }

// The pointer wandering over the window with no button held: nothing in the game hears it.
bool Unheard(const SDL_Event& event) { return event.type == SDL_MOUSEMOTION && event.motion.state == 0; }

} // namespace

FrameWait::FrameWait(bool window) : window(window), midiWakeEvent(SDL_RegisterEvents(1))
{
    // Only when SDL has run out of event types, which nothing here does; MIDI then waits a frame.
    if (midiWakeEvent == NO_EVENT_TYPE)
        Log::Warning("No SDL event type left for MIDI notes: they are played from the next frame on");
    if (!window)
        SDL_AddEventWatch(OnPush, this);
}

FrameWait::~FrameWait()
{
    if (!window)
        SDL_DelEventWatch(OnPush, this);
}

void FrameWait::WakeForMidiNote() const
{
    if (midiWakeEvent == NO_EVENT_TYPE)
        return;
    SDL_Event event {};
    event.type = midiWakeEvent;
    SDL_PushEvent(&event);
}

bool FrameWait::IsPress(const SDL_Event& event) const
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN: return true;
    // A held key's repeats are no new press.
    case SDL_KEYDOWN: return !event.key.repeat;
    default: return event.type == midiWakeEvent;
    }
}

void FrameWait::Until(double deadline, const Engine& engine, SdlEventBridge& events)
{
    if (window)
        UntilWithWindow(deadline, engine, events);
    else
        UntilHeadless(deadline, engine);
}

void FrameWait::UntilWithWindow(double deadline, const Engine& engine, SdlEventBridge& events) const
{
    for (;;) {
        const double remaining = deadline - engine.RealtimeNow();
        if (remaining <= 0.001)
            return;
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, WholeMilliseconds(remaining)))
            return;
        events.Handle(event);
        if (IsPress(event) || engine.QuitRequested() || events.Paused())
            return;
    }
}

void FrameWait::Rest(double until, const Engine& engine, SdlEventBridge& events)
{
    if (!window) {
        RestHeadless(until, engine);
        return;
    }
    for (;;) {
        const double remaining = until - engine.RealtimeNow();
        if (remaining <= 0)
            return;
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, MillisecondsAfter(remaining)))
            return;
        events.Handle(event);
        if (!Unheard(event))
            return;
    }
}

// Called by SDL on the pushing thread, just before the event is queued.
int FrameWait::OnPush(void* self, SDL_Event* event)
{
    auto& wait = *static_cast<FrameWait*>(self);
    if (Unheard(*event))
        return 0;
    {
        const std::lock_guard guard(wait.mutex);
        ++wait.pushes;
        if (wait.IsPress(*event))
            ++wait.presses;
    }
    wait.pressed.notify_one();
    return 0;
}

void FrameWait::RestHeadless(double until, const Engine& engine)
{
    std::unique_lock guard(mutex);
    const std::uint64_t seen = pushes;
    guard.unlock();
    // An event pushed during the frame is waiting in the queue already.
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        return;
    guard.lock();
    const double remaining = until - engine.RealtimeNow();
    if (remaining <= 0 || !pressed.wait_for(guard, std::chrono::milliseconds(MillisecondsAfter(remaining)), [&] { return pushes != seen; }))
        return;
    guard.unlock();
    for (const auto landing = std::chrono::steady_clock::now() + LANDING;
         SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0 && std::chrono::steady_clock::now() < landing;)
        std::this_thread::yield();
}

void FrameWait::UntilHeadless(double deadline, const Engine& engine)
{
    std::unique_lock guard(mutex);
    const std::uint64_t seen = presses;
    guard.unlock();
    // A press pushed during the frame is waiting in the queue already.
    if (PressQueued())
        return;
    guard.lock();
    const double remaining = deadline - engine.RealtimeNow();
    if (remaining <= 0.001 || !pressed.wait_for(guard, std::chrono::milliseconds(WholeMilliseconds(remaining)), [&] { return presses != seen; }))
        return;
    guard.unlock();
    for (const auto until = std::chrono::steady_clock::now() + LANDING; !PressQueued() && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
}

bool FrameWait::PressQueued() const
{
    for (const Uint32 type : { static_cast<Uint32>(SDL_MOUSEBUTTONDOWN), static_cast<Uint32>(SDL_FINGERDOWN), midiWakeEvent })
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, type, type) > 0)
            return true;
    SDL_Event keys[16];
    const int count = SDL_PeepEvents(keys, 16, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    return std::any_of(keys, keys + std::max(count, 0), [](const SDL_Event& key) { return !key.key.repeat; });
}

} // namespace Velto::Platform
