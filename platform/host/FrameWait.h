#pragma once
// Waiting out the rest of a frame without making a press wait for the next one. A press (a mouse
// button, a finger or a key going down, or a MIDI keyboard's note-on) ends the wait at once, so
// the frame that reads, judges and sounds it starts now instead of up to a frame later. Motion
// and every other event wait for the frame's deadline: they never run extra frames.
//
// With a window the wait sleeps in SDL's own (it sleeps on the display's connection, where the
// system's input comes from) and hands each event to the bridge as it comes. Headless there is no
// such connection and SDL's wait would poll every millisecond; every event comes through
// SDL_PushEvent instead, so the wait watches the pushes and sleeps until a press is pushed.
//
// MIDI notes arrive on the devices' own threads, outside SDL's queue: WakeForMidiNote pushes an
// event of a type registered for the purpose (SDL_PushEvent is thread safe), which counts as a
// press. Owned by the Application next to the bridge; needs SDL's events started.
//
// Resting (Rest) is the longer sleep of a still scene: no frame until the moment given or until
// any event comes that the game hears (a press, a release, a key, the window changing, a quit);
// only the pointer moving with no button held, which changes nothing, sleeps on.

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Velto::Platform {

class Engine;
class SdlEventBridge;

class FrameWait {
public:
    explicit FrameWait(bool window);
    ~FrameWait();
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    // Any thread.
    void WakeForMidiNote() const;

    bool IsPress(const SDL_Event& event) const;

    // Waits until `deadline` (by the engine's clock) or a press, whichever comes first; with a
    // window it also returns once an event it handled quits or pauses the app.
    void Until(double deadline, const Engine& engine, SdlEventBridge& events);
    // Sleeps until `until` (by the engine's clock) or the first event that matters.
    void Rest(double until, const Engine& engine, SdlEventBridge& events);

private:
    static int OnPush(void* wait, SDL_Event* event);
    void UntilWithWindow(double deadline, const Engine& engine, SdlEventBridge& events) const;
    void UntilHeadless(double deadline, const Engine& engine);
    void RestHeadless(double until, const Engine& engine);
    bool PressQueued() const;

    const bool window;
    const Uint32 midiWakeEvent;
    std::mutex mutex;
    std::condition_variable pressed;
    std::uint64_t presses { 0 }; // pushed since the start, counted by OnPush under `mutex`
    std::uint64_t pushes { 0 };  // every event that matters, likewise
};

} // namespace Velto::Platform
