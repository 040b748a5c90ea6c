#pragma once
// Waiting out the rest of a frame without making a press wait for the next one. The loop sleeps
// on SDL's event queue until the frame's deadline and hands each event to the bridge as it comes;
// a press (a mouse button, a finger or a key going down, or a MIDI keyboard's note-on) ends the
// wait at once, so the frame that reads, judges and sounds it starts now instead of up to a frame
// later. Motion and every other event are handled and the wait goes on: they never run extra frames.
//
// MIDI notes arrive on the devices' own threads, outside SDL's queue: WakeForMidiNote pushes an
// event of a type registered for the purpose (SDL_PushEvent is thread safe), which counts as a
// press. Owned by the Application next to the bridge; needs SDL's events started.

#include <SDL.h>

namespace Velto::Platform {

class Engine;
class SdlEventBridge;

class FrameWait {
public:
    FrameWait();

    // Any thread.
    void WakeForMidiNote() const;

    bool IsPress(const SDL_Event& event) const;

    // Handles events until `deadline` (by the engine's clock) or a press, whichever comes first;
    // also returns early once the app quits or pauses. The last millisecond is left to the next
    // frame rather than overslept, as SDL's timeouts are whole milliseconds.
    void Until(double deadline, const Engine& engine, SdlEventBridge& events) const;

private:
    Uint32 midiWakeEvent;
};

} // namespace Velto::Platform
