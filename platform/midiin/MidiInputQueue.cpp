/*
 * Sorts raw MIDI bytes into two stores behind one mutex: a list of note events and the latest
 * pedal position, each emptied by its own taker.
 */
#include "platform/midiin/MidiInputQueue.h"

#include <utility>

namespace Velto::Platform {

namespace {

constexpr std::uint8_t NOTE_OFF = 0x80;
constexpr std::uint8_t NOTE_ON = 0x90;
constexpr std::uint8_t CONTROLLER = 0xB0;
constexpr std::uint8_t SUSTAIN_PEDAL = 64;
constexpr std::uint8_t PEDAL_DOWN_FROM = 64; // values 64-127 are down, as MIDI defines it

} // namespace

void MidiInputQueue::Push(std::span<const std::uint8_t> message)
{
    if (message.size() < 3)
        return;
    // The low four bits hold the channel, so 0x93 splits into kind 0x90 and channel 3.
    const std::uint8_t kind = message[0] & 0xF0;
    if (kind == CONTROLLER && message[1] == SUSTAIN_PEDAL && message[2] <= 127) {
        const std::lock_guard guard(lock);
        pedal = message[2] >= PEDAL_DOWN_FROM;
        return;
    }
    if ((kind != NOTE_ON && kind != NOTE_OFF) || message[1] > 127 || message[2] > 127)
        return;
    MidiNoteEvent event;
    event.note = message[1];
    event.velocity = message[2];
    event.on = kind == NOTE_ON && message[2] > 0;
    event.channel = message[0] & 0x0F;
    {
        const std::lock_guard guard(lock);
        pending.push_back(event);
    }
    // Runs after the lock is released, so a callback that drains this queue cannot deadlock.
    if (event.on && onNoteOn)
        onNoteOn();
}

std::optional<bool> MidiInputQueue::TakePedal()
{
    const std::lock_guard guard(lock);
    return std::exchange(pedal, std::nullopt);
}

void MidiInputQueue::Drain(std::vector<MidiNoteEvent>& out)
{
    out.clear();
    const std::lock_guard guard(lock);
    // The swap leaves `out`'s emptied buffer in `pending`, keeping the time under the lock short.
    out.swap(pending);
}

} // namespace Velto::Platform
