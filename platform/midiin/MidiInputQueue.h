#pragma once
// The notes that MIDI keyboards play, on their way from the devices' threads to the game's main
// thread. A device callback (or a test) pushes each short message as it comes; the engine drains
// the queue once a frame. Note messages are kept, and the sustain pedal's state (controller 64),
// which holds notes in the Learn mode: everything else a keyboard sends (clock, other
// controllers, pitch bend) means nothing to the games.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace Velto::Platform {

struct MidiNoteEvent {
    int note { 0 };     // 0-127
    int velocity { 0 }; // 1-127 for a note-on; the release velocity for a note-off
    bool on { true };   // false: the key was released (a note-off, or a note-on of velocity 0)
    int channel { 0 };  // 0-15
};

class MidiInputQueue {
public:
    // `onNoteOn`, when given, runs on the pushing thread after each note-on is queued (the host
    // wakes its frame loop with it, so the note is played at once rather than a frame later).
    explicit MidiInputQueue(std::function<void()> onNoteOn = {}) : onNoteOn(std::move(onNoteOn)) {}

    // Any thread. The bytes of one message from its status byte on; a message that is not a
    // whole note-on or note-off is ignored.
    void Push(std::span<const std::uint8_t> message);

    // The main thread: everything pushed since the last call, oldest first, into `out`
    // (emptied first, its room kept).
    void Drain(std::vector<MidiNoteEvent>& out);
    // The main thread: where the sustain pedal went (true: down) by its last message since the
    // last call; nothing when it did not move.
    std::optional<bool> TakePedal();

private:
    const std::function<void()> onNoteOn;
    std::mutex lock;
    std::vector<MidiNoteEvent> pending;
    std::optional<bool> pedal;
};

} // namespace Velto::Platform
