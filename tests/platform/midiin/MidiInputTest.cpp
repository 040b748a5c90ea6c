// MIDI keyboards' notes through the queue their devices' callbacks push into: which messages
// count, their order across frames, and a machine without a sequencer, which goes on without
// devices after one line.

#include "platform/midiin/MidiInput.h"
#include "tests/support/EngineTest.h"

#include <thread>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {

// One message as raw bytes and what should come out of the queue. The event lists note, velocity,
// on and channel in that order, and is not looked at when kept is false.
struct MessageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool kept;
    MidiNoteEvent event;
};

TEST(MidiInputQueueTest, KeepsWholeNoteMessagesOnly)
{
    // The status byte's high half is the kind of message and its low half the channel counted from
    // 0, so 0x99 is a note-on with channel 9, which musicians call 10. Data bytes end at 127,
    // which is why a note of 200 is dropped.
    for (const MessageCase& c : { MessageCase { "note-on", { 0x90, 60, 100 }, true, { 60, 100, true, 0 } },
             MessageCase { "note-on of channel 10", { 0x99, 38, 1 }, true, { 38, 1, true, 9 } },
             MessageCase { "note-on of velocity 0 is a release", { 0x93, 72, 0 }, true, { 72, 0, false, 3 } },
             MessageCase { "note-off", { 0x80, 61, 64 }, true, { 61, 64, false, 0 } }, MessageCase { "controller", { 0xB0, 64, 127 }, false, {} },
             MessageCase { "pitch bend", { 0xE0, 0, 64 }, false, {} }, MessageCase { "clock", { 0xF8 }, false, {} },
             MessageCase { "cut short", { 0x90, 60 }, false, {} }, MessageCase { "a data byte out of range", { 0x90, 200, 100 }, false, {} } }) {
        // A fresh queue for each row, so a message kept by one cannot be counted in the next.
        MidiInputQueue queue;
        queue.Push(c.bytes);
        std::vector<MidiNoteEvent> out;
        queue.Drain(out);
        // Has to stop the test on a mismatch, as out[0] is read below.
        ASSERT_EQ(out.size(), c.kept ? 1u : 0u) << c.name;
        if (!c.kept)
            continue;
        EXPECT_EQ(out[0].note, c.event.note) << c.name;
        EXPECT_EQ(out[0].velocity, c.event.velocity) << c.name;
        EXPECT_EQ(out[0].on, c.event.on) << c.name;
        EXPECT_EQ(out[0].channel, c.event.channel) << c.name;
    }
}

TEST(MidiInputQueueTest, TheSustainPedalIsKeptByItsLastMoveApartFromTheNotes)
{
    MidiInputQueue queue;
    EXPECT_FALSE(queue.TakePedal()) << "a pedal that did not move";
    queue.Push(std::vector<std::uint8_t> { 0xB0, 64, 127 });
    queue.Push(std::vector<std::uint8_t> { 0x90, 60, 100 });
    std::vector<MidiNoteEvent> notes;
    // Draining the notes must leave the pedal's move in place: it was pushed before the note and
    // is still there to take afterwards.
    queue.Drain(notes);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(queue.TakePedal(), std::optional<bool>(true));
    EXPECT_FALSE(queue.TakePedal()) << "each move is taken once";
    // The pedal counts on any of the channels tried here, 0xB3 as well as 0xB0. Of the two moves,
    // 100 is down and 63 is up, and only the second is reported.
    queue.Push(std::vector<std::uint8_t> { 0xB3, 64, 100 });
    queue.Push(std::vector<std::uint8_t> { 0xB3, 64, 63 });
    queue.Push(std::vector<std::uint8_t> { 0xB0, 7, 127 }); // the volume controller: not the pedal
    EXPECT_EQ(queue.TakePedal(), std::optional<bool>(false)) << "below 64 is up; the last move counts";
}

TEST(MidiInputQueueTest, MessagesFromAnotherThreadArriveWholeAndInOrder)
{
    MidiInputQueue queue;
    constexpr int COUNT = 2000;
    std::thread device([&] {
        // Velocity runs from 1 to 127 and never reaches 0, which would turn the note-on into a
        // release. The two cycles have different lengths, 128 and 127, so no pair of values comes
        // twice within 2000 messages and a swapped or repeated one shows.
        for (int i = 0; i < COUNT; ++i)
            queue.Push(std::vector<std::uint8_t> { 0x90, static_cast<std::uint8_t>(i % 128), static_cast<std::uint8_t>(1 + i % 127) });
    });
    std::vector<MidiNoteEvent> all, drained;
    while (all.size() < COUNT) {
        // The same vector is reused without clearing, so Drain has to replace its contents; if it
        // appended, earlier notes would be added to the list again.
        queue.Drain(drained);
        all.insert(all.end(), drained.begin(), drained.end());
    }
    // Joined before the checks: a failing ASSERT returns from the test, and destroying a thread
    // that is still joinable ends the whole program.
    device.join();
    for (int i = 0; i < COUNT; ++i) {
        ASSERT_EQ(all[static_cast<std::size_t>(i)].note, i % 128);
        ASSERT_EQ(all[static_cast<std::size_t>(i)].velocity, 1 + i % 127);
    }
}

TEST(MidiInputQueueTest, CallsItsWakeAfterEachNoteOnOnly)
{
    int wakes = 0;
    std::size_t queuedAtWake = 0;
    // The callback needs the queue, but the queue takes the callback in its constructor, so the
    // pointer is filled in afterwards and must be set before the first push.
    MidiInputQueue* self = nullptr;
    MidiInputQueue queue([&] {
        ++wakes;
        std::vector<MidiNoteEvent> peek;
        // Drains from inside Push, on the same thread, so the wake has to come once Push has let
        // go of any lock that Drain takes.
        self->Drain(peek);
        queuedAtWake = peek.size();
    });
    self = &queue;
    queue.Push(std::vector<std::uint8_t> { 0x90, 60, 100 });
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(queuedAtWake, 1u) << "the note is queued before the wake, so the frame it wakes reads it";
    // The middle message has a note-on status but velocity 0, so it counts as a release and must
    // not wake.
    for (const std::vector<std::uint8_t>& quiet : { std::vector<std::uint8_t> { 0x80, 60, 0 }, { 0x90, 60, 0 }, { 0xB0, 64, 127 } })
        queue.Push(quiet);
    EXPECT_EQ(wakes, 1) << "releases and controllers wait for the next frame";
}

class MidiInputTest : public EngineTest {};

TEST_F(MidiInputTest, WithoutASequencerItSaysSoOnceAndStillDeliversTheQueuesNotesEachFrame)
{
    // A path inside the test's own folder that was never created, so the outcome does not depend
    // on the machine's real MIDI devices.
    MidiInput& midi = MidiInput::Attach(*engine, { .sequencer = data.Path() / "no-such-sequencer" });
    EXPECT_EQ(&MidiInput::Attach(*engine), &midi) << "one per engine";
    EXPECT_EQ(MidiInput::Find(*engine), &midi);
    EXPECT_FALSE(midi.HasSequencer());
    EXPECT_TRUE(midi.OpenDevices().empty());
    Step(180); // three seconds of rescans find nothing and say nothing more
    EXPECT_EQ(log.Count("No MIDI keyboards"), 1);
    // The line counted above is the only one in the log, so the rescans add none under another
    // wording either.
    EXPECT_EQ(log.Lines().size(), 1u);

    midi.Queue().Push(std::vector<std::uint8_t> { 0x90, 60, 90 });
    midi.Queue().Push(std::vector<std::uint8_t> { 0x80, 60, 0 });
    EXPECT_TRUE(midi.NotesThisFrame().empty()) << "seen from the next frame on";
    // The step moves the queued messages into the frame's list, keeping their order: the press
    // first, then its release.
    Step();
    ASSERT_EQ(midi.NotesThisFrame().size(), 2u);
    EXPECT_TRUE(midi.NotesThisFrame()[0].on);
    EXPECT_FALSE(midi.NotesThisFrame()[1].on);
    Step();
    EXPECT_TRUE(midi.NotesThisFrame().empty()) << "each note is seen in one frame";
}

} // namespace
