/*
 * Keeps a set of open MIDI input ports in step with the ports the machine lists, and passes their
 * messages to the frame loop. Device threads only push into the queue; the frame hook drains it,
 * then rescans when the next scan is due. A rescan compares ports by name, closes those gone and
 * opens the new ones. Without a probe no scan takes place, but the queue is still drained each
 * frame.
 */
#include "platform/midiin/MidiInput.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <RtMidi.h>

#include <algorithm>

namespace Velto::Platform {

namespace {

constexpr const char* CLIENT_NAME = "Pellora";

// Runs on the device's own thread: the queue is the only thing it touches.
void OnDeviceMessage(double, std::vector<unsigned char>* message, void* queue)
{
    if (message)
        static_cast<MidiInputQueue*>(queue)->Push(*message);
}

// Errors of a device after it opened (it went away mid-read, the sequencer hiccuped) are logged,
// never thrown on its thread.
void OnDeviceError(RtMidiError::Type type, const std::string& text, void*)
{
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING)
        return;
    Log::Warning("MIDI input: " + text);
}

} // namespace

// Used only to list ports; it opens none itself.
struct MidiInput::Probe {
    RtMidiIn in { RtMidi::LINUX_ALSA, CLIENT_NAME };
};

struct MidiInput::Device {
    std::string name;
    RtMidiIn in { RtMidi::LINUX_ALSA, CLIENT_NAME };
};

MidiInput& MidiInput::Attach(Engine& engine, MidiInputOptions options)
{
    // An input already attached wins, and the options passed this time are ignored.
    if (MidiInput* existing = Find(engine))
        return *existing;
    return engine.SetService(std::make_unique<MidiInput>(engine, std::move(options)));
}

MidiInput* MidiInput::Find(const Engine& engine) { return engine.GetService<MidiInput>(); }

// The queue reads the member through this, as the parameter of the same name has been moved from
// by then. That needs options declared before queue in the class.
MidiInput::MidiInput(Engine& engine, MidiInputOptions options) : engine(engine), options(std::move(options)), queue(this->options.onNoteOn)
{
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code missing;
    if (!std::filesystem::exists(this->options.sequencer, missing)) {
        Log::Info("No MIDI keyboards: this machine has no ALSA sequencer (" + this->options.sequencer.string() + ")");
    } else {
        try {
            probe = std::make_unique<Probe>();
            probe->in.setErrorCallback(OnDeviceError);
        } catch (const RtMidiError& error) {
            probe.reset();
            Log::Info(std::string("No MIDI keyboards: ") + error.what());
        }
    }
    hook = engine.AddFrameHook(FramePhase::Early, [this] { BeginFrame(); });
    Rescan();
}

MidiInput::~MidiInput()
{
    engine.RemoveFrameHook(hook);
    // Each device's thread stops as its port closes, before the queue it pushes into goes.
    devices.clear();
}

std::vector<std::string> MidiInput::OpenDevices() const
{
    std::vector<std::string> names;
    for (const auto& device : devices)
        names.push_back(device->name);
    return names;
}

void MidiInput::BeginFrame()
{
    queue.Drain(notesThisFrame);
    pedalThisFrame = queue.TakePedal();
    if (probe && engine.RealtimeNow() >= nextScan)
        Rescan();
}

void MidiInput::Rescan()
{
    // Counted from this scan, not from the time it was due: a scan at 12.3 with a step of 1 makes
    // the next one due at 13.3, and a slow frame causes no burst of scans.
    nextScan = engine.RealtimeNow() + options.rescanSeconds;
    if (!probe)
        return;
    std::vector<std::string> present;
    const unsigned int count = probe->in.getPortCount();
    for (unsigned int port = 0; port < count; ++port)
        present.push_back(probe->in.getPortName(port));

    // Erasing a device destroys its RtMidiIn, which closes the port. The same keyboard plugged in
    // again then counts as new.
    std::erase_if(devices, [&](const std::unique_ptr<Device>& device) {
        const bool gone = std::find(present.begin(), present.end(), device->name) == present.end();
        if (gone)
            Log::Info("MIDI keyboard gone: " + device->name);
        return gone;
    });
    for (unsigned int port = 0; port < present.size(); ++port) {
        const std::string& name = present[port];
        // The name is a device's identity, so a port whose name is already open is passed over.
        if (name.empty() || std::any_of(devices.begin(), devices.end(), [&](const auto& device) { return device->name == name; }))
            continue;
        try {
            auto device = std::make_unique<Device>();
            device->name = name;
            device->in.setErrorCallback(OnDeviceError);
            // Set before the port opens, so that the first message already goes to the queue.
            device->in.setCallback(OnDeviceMessage, &queue);
            // Drops system-exclusive, timing and active-sensing messages.
            device->in.ignoreTypes(true, true, true);
            device->in.openPort(port, CLIENT_NAME);
            if (!device->in.isPortOpen())
                continue; // the error callback has said why
            Log::Info("MIDI keyboard: " + name);
            devices.push_back(std::move(device));
        } catch (const RtMidiError& error) {
            // A device that failed is not added to the list, so the next scan tries it again.
            Log::Warning("Cannot open the MIDI keyboard " + name + ": " + error.what());
        }
    }
}

} // namespace Velto::Platform
