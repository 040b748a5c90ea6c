/*
 * Passes notes from device threads to the reader through a locked vector: Push filters and
 * appends, Drain takes the whole batch.
 */
#include "platform/midiin/MidiInputQueue.h"

namespace Velto::Platform {

namespace {

constexpr std::uint8_t NOTE_OFF = 0x80;
constexpr std::uint8_t NOTE_ON = 0x90;

} // namespace

void MidiInputQueue::Push(std::span<const std::uint8_t> message)
{
    if (message.size() < 3)
        return;
    const std::uint8_t kind = message[0] & 0xF0;
    if ((kind != NOTE_ON && kind != NOTE_OFF) || message[1] > 127 || message[2] > 127)
        return;
    MidiNoteEvent event;
    event.note = message[1];
    event.velocity = message[2];
    // A note-on with velocity 0 counts as a release.
    event.on = kind == NOTE_ON && message[2] > 0;
    event.channel = message[0] & 0x0F;
    {
        const std::lock_guard guard(lock);
        pending.push_back(event);
    }
    // Called after the lock is released, so the callback may use the queue itself.
    if (event.on && onNoteOn)
        onNoteOn();
}

void MidiInputQueue::Drain(std::vector<MidiNoteEvent>& out)
{
    out.clear();
    const std::lock_guard guard(lock);
    out.swap(pending);
}

} // namespace Velto::Platform
