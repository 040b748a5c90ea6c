/*
 * Builds sounds in memory, opens the test device and reads back what the mixer made of them. A
 * test usually makes a clip, plays it on a voice, takes the first frame from WaitForStart and
 * passes it to Mixed, which returns the recorded samples to compare using MaxDifference or Peak.
 * The waits follow the mixer's frame counter instead of sleeping for a fixed time, and Open must
 * have succeeded before they are used.
 */
#include "tests/platform/audio/AudioFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Velto::Testing {

namespace {

// Writes the lowest byte first, as WAV requires: 48000, or 0xBB80, in four bytes becomes 80 BB 00
// 00.
void PutLittleEndian(std::vector<std::byte>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

// The tag must have at least four characters; its ending zero is not written.
void PutTag(std::vector<std::byte>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(tag[i]));
}

} // namespace

std::vector<std::byte> MakeWav(int frames, int frequency, int channels, const std::function<std::int16_t(int frame, int channel)>& sample)
{
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::byte> out;
    PutTag(out, "RIFF");
    // This size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. With 19200 bytes of samples it is 19236.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The length of the format fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
    // Bytes per second, 192000 for stereo at 48000 Hz; the next field is the bytes in one frame, 4
    // for stereo.
    PutLittleEndian(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    // Channels are interleaved within each frame. Going through uint16 keeps the bit pattern of a
    // negative sample.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            PutLittleEndian(out, static_cast<std::uint16_t>(sample(f, c)), 2);
    return out;
}

int MaxDifference(std::span<const std::int16_t> a, std::span<const std::int16_t> b)
{
    // A difference in size fails the test here, and the loop then compares just the part both
    // have, so a short recording is not read past its end.
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

int Peak(std::span<const std::int16_t> samples)
{
    int peak = 0;
    // Widened to int first, because the absolute value of -32768 does not fit 16 bits. No samples
    // give a peak of 0.
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

std::vector<std::int16_t> AsMixed(const Platform::AudioClip& clip, int sides)
{
    const auto samples = clip.Samples();
    // A stereo clip is already interleaved for two sides and is returned as it is, without regard
    // to `sides`. The mono samples 1, 2 become 1, 1, 2, 2 for two sides.
    if (!clip.IsMono())
        return { samples.begin(), samples.end() };
    std::vector<std::int16_t> out;
    out.reserve(samples.size() * static_cast<std::size_t>(sides));
    for (std::int16_t s : samples)
        out.insert(out.end(), static_cast<std::size_t>(sides), s);
    return out;
}

std::vector<std::int16_t> AtVolume(std::span<const std::int16_t> samples, float volume)
{
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    // The cast cuts towards zero, so 7 at half volume gives 3 and -7 gives -3. Tests that compare
    // with this allow a step or so of difference.
    for (std::int16_t s : samples)
        out.push_back(static_cast<std::int16_t>(s * volume));
    return out;
}

void AudioTest::Open(Platform::AudioDeviceSettings settings)
{
    // Only one device may be open, so the old one is closed before the new one is asked for.
    device.reset();
    settings.frequency = 48000;
    settings.driver = "dummy";
    device = Platform::AudioDevice::Open(settings);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->Frequency(), 48000);
    // Recording starts with the device, so a test can read back frames mixed before it asked for
    // them, up to 30 seconds.
    device->Capture().StartRecording(30.0);
}

std::shared_ptr<Platform::AudioClip> AudioTest::Piano(int key)
{
    auto clip = Platform::AudioClip::FromFile(*device, std::string(PELLORA_ASSETS_DIR) + "/Piano/" + std::to_string(key) + ".ogg");
    EXPECT_NE(clip, nullptr) << "piano sample " << key;
    return clip;
}

std::shared_ptr<Platform::AudioClip> AudioTest::Ramp(int frames, std::int16_t step)
{
    const auto wav = MakeWav(frames, 48000, 2, [&](int frame, int channel) {
        // The + 1 keeps the first frame from being silent, so a start can be told from silence.
        // The ramp starts over after 4000 frames, and with the default step its top is 4000 * 7 =
        // 28000, within 16 bits.
        const auto value = static_cast<std::int16_t>(((frame % 4000) + 1) * step);
        return channel == 0 ? value : static_cast<std::int16_t>(-value);
    });
    auto clip = Platform::AudioClip::FromBytes(*device, wav, "ramp");
    EXPECT_NE(clip, nullptr);
    return clip;
}

bool AudioTest::WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    // The condition is tested before the deadline, so one that already holds returns at once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Waits for the next frame instead of spinning. The 100 ms limit brings the loop back to
        // the deadline even when the mixer has stopped.
        Capture().WaitUntilMixed(Capture().MixedFrames() + 1, std::chrono::milliseconds(100));
    }
    return true;
}

std::int64_t AudioTest::WaitForStart(const Platform::AudioVoice& voice)
{
    // The start frame is negative until the mixer has picked up the play; on a time-out that
    // negative value is returned after the failure is noted.
    EXPECT_TRUE(WaitFor([&] { return voice.StartFrame() >= 0; })) << "the mixer never started the voice";
    return voice.StartFrame();
}

std::vector<std::int16_t> AudioTest::Mixed(std::int64_t first, std::int64_t frames)
{
    EXPECT_TRUE(Capture().WaitUntilMixed(first + frames, WAIT)) << "the mixer stalled";
    auto samples = Capture().Recorded(first, frames);
    // The recording is interleaved, so 1000 frames on two channels must give 2000 samples.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(frames * Channels())) << "frames not recorded";
    return samples;
}

} // namespace Velto::Testing
