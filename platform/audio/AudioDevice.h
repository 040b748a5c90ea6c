#pragma once
// The game's audio output on SDL_mixer: opens the device, owns the mixer channels and the
// capture of the mixed output, and holds the master volume. The engine keeps one as a service
// from start-up to shutdown; voices, sound pools and clips must be gone before it closes.
// Only one can be open at a time, because the mixer underneath is process-wide.

#include "platform/audio/MixCapture.h"
#include "platform/audio/MixChannels.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Velto::Platform {

struct AudioDeviceSettings {
    int frequency { 48000 };
    // A small buffer keeps a tap's sound close to the frame that handled it; a device that
    // cannot run this small may pick a larger one.
    int bufferFrames { 256 };
    // Mixer channels shared by every voice, one-shot and pool stream.
    int mixChannels { 64 };
    // SDL's audio driver by name; empty leaves the choice to SDL (and SDL_AUDIODRIVER).
    // "dummy" mixes in real time with no output, for headless runs and tests.
    std::string driver {};
};

class AudioDevice {
public:
    // Null, with an error logged, when no device could be opened; the game then runs silent.
    static std::unique_ptr<AudioDevice> Open(const AudioDeviceSettings& settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int Frequency() const { return frequency; }
    int OutputChannels() const { return outputChannels; }
    // The buffer the device really runs with, known once it has mixed; until then the one asked for.
    int BufferFrames() const;
    const std::string& DriverName() const { return driverName; }

    // 0..1, applied on top of every channel's own volume.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }

    MixChannels& Channels() { return *channels; }
    const MixChannels& Channels() const { return *channels; }
    MixCapture& Capture() { return *capture; }
    const MixCapture& Capture() const { return *capture; }

    // Zeroed memory of at least `bytes`, shared by every mono clip of about that length: the
    // mixer reads a chunk of the device's layout, which for a mono clip is only a stand-in (see
    // AudioClip). Safe from any thread, as clips are decoded on worker threads.
    std::shared_ptr<const std::byte[]> Silence(std::size_t bytes) const;

private:
    AudioDevice(int frequency, int outputChannels, int requestedBufferFrames, int mixChannels);
    static void PostMix(void* capture, unsigned char* stream, int length);

    int frequency;
    int outputChannels;
    int requestedBufferFrames;
    std::string driverName;
    float masterVolume { 1.0f };
    std::unique_ptr<MixCapture> capture;
    std::unique_ptr<MixChannels> channels;
    mutable std::mutex silenceMutex;
    mutable std::map<std::size_t, std::weak_ptr<const std::byte[]>> silences; // by size, powers of two
};

} // namespace Velto::Platform
