#pragma once
// A real audio device on SDL's dummy driver for each test, recording its mix, with the shipped
// piano samples and small generated WAV clips. Every wait is bounded by WAIT, so a mixer that
// stops mixing fails the test instead of hanging it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Velto::Testing {

// A 16-bit PCM WAV file in memory, sample(frame, channel) giving each value.
std::vector<std::byte> MakeWav(int frames, int frequency, int channels, const std::function<std::int16_t(int frame, int channel)>& sample);

// The greatest absolute difference between two runs of samples of the same length.
int MaxDifference(std::span<const std::int16_t> a, std::span<const std::int16_t> b);
int Peak(std::span<const std::int16_t> samples);
// A clip's samples in the device's layout of `sides` channels, as the mixer plays them: a mono
// clip's samples go to every side.
std::vector<std::int16_t> AsMixed(const Platform::AudioClip& clip, int sides);
// A clip's samples as the mixer scales them for a 0..1 volume.
std::vector<std::int16_t> AtVolume(std::span<const std::int16_t> samples, float volume);

class AudioTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds WAIT { 10 };

    void SetUp() override { Open({}); }
    void TearDown() override { device.reset(); }

    // Reopens the device; the frequency and driver are always the test's own.
    void Open(Platform::AudioDeviceSettings settings);

    std::shared_ptr<Platform::AudioClip> Piano(int key);
    // A stereo clip of `frames` frames: a ramp on the left, its negative on the right, so
    // every frame is distinguishable and the two sides can be told apart.
    std::shared_ptr<Platform::AudioClip> Ramp(int frames, std::int16_t step = 7);

    Platform::MixCapture& Capture() { return device->Capture(); }
    int Channels() const { return device->OutputChannels(); }
    std::vector<std::int16_t> AsMixed(const Platform::AudioClip& clip) const { return Testing::AsMixed(clip, Channels()); }
    int Frequency() const { return device->Frequency(); }

    // Waits until the mixer has started the voice's current play and returns its first frame.
    std::int64_t WaitForStart(const Platform::AudioVoice& voice);
    // Waits until [first, first + frames) has been mixed and returns it (empty on time-out).
    std::vector<std::int16_t> Mixed(std::int64_t first, std::int64_t frames);
    // Waits until `condition` holds, checking after each pass.
    bool WaitFor(const std::function<bool()>& condition);

    Platform::LogCapture log;
    std::unique_ptr<Platform::AudioDevice> device;
};

} // namespace Velto::Testing
