#pragma once
// MIDI keyboards as an input of the engine: every connected input device is opened when the
// game starts, and each one plugged in later within a second or so (the device list is looked at
// once a second); a device unplugged is closed. Their note messages arrive on the devices'
// threads into one MidiInputQueue, which is drained at the start of every frame into the notes
// the games read. An engine service: attached once by the host, it lives and closes its devices
// with the engine.
//
// Machines without an ALSA sequencer (servers, containers) have no MIDI keyboards: the service
// says so in one line and goes on without devices; the queue works all the same.

#include "platform/midiin/MidiInputQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {

class Engine;

struct MidiInputOptions {
    // The ALSA sequencer's device; without it no device is looked for.
    std::filesystem::path sequencer { "/dev/snd/seq" };
    double rescanSeconds { 1.0 };
    // Runs on a device's thread after each note-on it queues: see MidiInputQueue.
    std::function<void()> onNoteOn;
};

class MidiInput {
public:
    // Makes the engine's MIDI input (or returns the one it has) and opens the devices it finds.
    static MidiInput& Attach(Engine& engine, MidiInputOptions options = {});
    static MidiInput* Find(const Engine& engine);

    MidiInput(Engine& engine, MidiInputOptions options);
    ~MidiInput();
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    // The notes played since the last frame, oldest first.
    const std::vector<MidiNoteEvent>& NotesThisFrame() const { return notesThisFrame; }
    // Where the sustain pedal went since the last frame, if it moved (true: down).
    std::optional<bool> PedalThisFrame() const { return pedalThisFrame; }
    // The queue the device callbacks push into; tests push into it as a device would.
    MidiInputQueue& Queue() { return queue; }
    // The names of the devices open now.
    std::vector<std::string> OpenDevices() const;
    bool HasSequencer() const { return probe != nullptr; }

private:
    struct Device;
    void BeginFrame();
    void Rescan();

    Engine& engine;
    MidiInputOptions options;
    MidiInputQueue queue;
    std::vector<MidiNoteEvent> notesThisFrame;
    std::optional<bool> pedalThisFrame;
    struct Probe;
    std::unique_ptr<Probe> probe; // lists the devices; null without a sequencer
    std::vector<std::unique_ptr<Device>> devices;
    double nextScan { 0 };
    int hook { 0 };
};

} // namespace Velto::Platform
