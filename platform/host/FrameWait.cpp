#include "platform/host/FrameWait.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/SdlEventBridge.h"

namespace Velto::Platform {

FrameWait::FrameWait() : midiWakeEvent(SDL_RegisterEvents(1))
{
    // Only when SDL has run out of event types, which nothing here does; MIDI then waits a frame.
    if (midiWakeEvent == static_cast<Uint32>(-1))
        Log::Warning("No SDL event type left for MIDI notes: they are played from the next frame on");
}

void FrameWait::WakeForMidiNote() const
{
    if (midiWakeEvent == static_cast<Uint32>(-1))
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

void FrameWait::Until(double deadline, const Engine& engine, SdlEventBridge& events) const
{
    for (;;) {
        const double remaining = deadline - engine.RealtimeNow();
        if (remaining <= 0.001)
            return;
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(remaining * 1000)))
            return;
        events.Handle(event);
        if (IsPress(event) || engine.QuitRequested() || events.Paused())
            return;
    }
}

} // namespace Velto::Platform
