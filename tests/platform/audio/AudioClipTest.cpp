/*
 * Checks how sound files and bytes in memory become AudioClips: their samples, length, channels
 * and size, their resampling, and the refusal of input that cannot be decoded. The tests work on
 * the fixture's device, whose rate decides how many frames a clip holds, and one test replaces
 * that device to try other rates and buffers. A failure comes back as a null clip plus an error in
 * the fixture's log, so the tests for it look at both. The sounds are partly generated, where
 * exact samples matter, and partly the shipped ones.
 */
#include "tests/platform/audio/AudioFixture.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Velto::Testing {
namespace {

using Platform::AudioClip;

// Reads as char and copies the bytes over, since the stream iterators yield char and not
// std::byte. A file that cannot be opened gives an empty vector, not an error.
std::vector<std::byte> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, WavBytesDecodeToTheSameSamplesAndLength)
{
    // The sides differ, so the clip stays stereo and a swap would show: frame 1000 holds 1000 on
    // the left and -3000 on the right, at indices 2000 and 2001. The largest value, -3 * 4799 =
    // -14397, still fits 16 bits.
    const auto wav = MakeWav(4800, 48000, 2, [](int frame, int channel) { return static_cast<std::int16_t>(channel == 0 ? frame : -3 * frame); });
    const auto clip = AudioClip::FromBytes(*device, wav, "ramp.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 4800);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    EXPECT_EQ(clip->DecodedBytes(), 4800u * 2 * 2);
    ASSERT_EQ(clip->Samples().size(), 9600u);
    EXPECT_EQ(clip->Samples()[2 * 1000], 1000);
    EXPECT_EQ(clip->Samples()[2 * 1000 + 1], -3000);
}

// A mono sound is converted to the device's rate but kept mono, half the memory of a stereo
// copy; a stereo file whose sides are equal is the same sound and is kept the same way.
TEST_F(AudioClipTest, MonoSoundsAreKeptAsOneSideAtTheDeviceRate)
{
    const struct {
        const char* name;
        std::vector<std::byte> wav;
    } cases[] = {
        { "mono at another rate", MakeWav(22050, 22050, 1, [](int, int) { return std::int16_t { 1000 }; }) },
        { "stereo with equal sides", MakeWav(48000, 48000, 2, [](int frame, int) { return static_cast<std::int16_t>(frame % 3000); }) },
    };
    for (const auto& c : cases) {
        const auto clip = AudioClip::FromBytes(*device, c.wav, c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_TRUE(clip->IsMono()) << c.name;
        EXPECT_EQ(clip->Channels(), 1) << c.name;
        EXPECT_EQ(clip->Frequency(), 48000) << c.name;
        EXPECT_NEAR(clip->Length(), 1.0, 0.01) << c.name;
        // One 16-bit sample a frame: a second at 48000 Hz takes about 96000 bytes, not 192000.
        EXPECT_EQ(clip->DecodedBytes(), static_cast<std::size_t>(clip->Frames()) * 2) << c.name;
    }
}

TEST_F(AudioClipTest, OggFromFileAndFromBytesAgree)
{
    const std::string path = std::string(PELLORA_ASSETS_DIR) + "/Piano/60.ogg";
    const auto fromFile = AudioClip::FromFile(*device, path);
    const auto bytes = ReadBytes(path);
    const auto fromBytes = AudioClip::FromBytes(*device, bytes, "60");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromBytes, nullptr);
    EXPECT_GT(fromFile->Length(), 1.0);
    EXPECT_EQ(MaxDifference(fromFile->Samples(), fromBytes->Samples()), 0);
}

// Every shipped sample must decode, sound from its first milliseconds (a tap is heard at once)
// and end faded out (no click when it stops).
TEST_F(AudioClipTest, EveryPianoSampleStartsAtOnceAndEndsFaded)
{
    for (int key = 21; key <= 108; ++key) {
        const auto clip = Piano(key);
        ASSERT_NE(clip, nullptr);
        const auto samples = clip->Samples();
        const int peak = Peak(samples);
        EXPECT_TRUE(clip->IsMono()) << "key " << key;
        // Samples in one millisecond, 48 for a mono clip at 48000 Hz, so the start is judged over
        // 480 samples and the end over 48.
        const std::size_t firstMs = static_cast<std::size_t>(Frequency() / 1000 * clip->Channels());
        // Both limits follow the clip's own peak, so quiet keys are judged like loud ones: a peak
        // of 30000 needs more than 100 at the start and less than 300 at the end. A silent clip
        // fails, as 0 is not above 0.
        EXPECT_GT(Peak(samples.first(10 * firstMs)), peak / 300) << "key " << key << " starts late";
        EXPECT_LT(Peak(samples.last(firstMs)), peak / 100) << "key " << key << " ends with a click";
        EXPECT_GT(clip->Length(), 0.5) << "key " << key;
        EXPECT_LE(clip->Length(), 4.01) << "key " << key;
    }
}

TEST_F(AudioClipTest, ResamplingChangesTheLengthByTheRate)
{
    const auto clip = Ramp(48000);
    // The rate acts as a playback speed and divides the length: 48000 frames become about 96000,
    // 32000 and 24000, each within 1 %.
    for (double rate : { 0.5, 1.5, 2.0 }) {
        const auto resampled = clip->Resampled(rate);
        ASSERT_NE(resampled, nullptr) << rate;
        EXPECT_NEAR(static_cast<double>(resampled->Frames()), 48000 / rate, 48000 / rate * 0.01) << rate;
    }
    // No finite length fits a rate of zero, so it is refused with null and an error naming the
    // clip.
    EXPECT_EQ(clip->Resampled(0.0), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Audio: could not resample clip ramp"));
}

// However the device runs (its rate, the buffer it was asked for), a file decodes to its whole
// length: a small buffer or a low rate once gave "it holds no audio".
TEST_F(AudioClipTest, AFileKeepsItsLengthWhateverTheDevicesRateAndBuffer)
{
    const std::filesystem::path assets(PELLORA_ASSETS_DIR);
    const struct {
        std::filesystem::path file;
        double seconds;
        // False only skips the loudness check for that file; it does not demand silence.
        bool audible;
    } files[] = { { assets.parent_path() / "tests/timeline/game/data/three-seconds.ogg", 3.0, false }, { assets / "Piano/60.ogg", 1.917, true },
        { assets / "Timeline/NoteSounds/2.ogg", 0.450, true } };
    const struct {
        int frequency;
        int bufferFrames;
    } settings[] = { { 48000, 1 }, { 48000, 16 }, { 48000, 64 }, { 48000, 8192 }, { 44100, 256 }, { 24000, 256 }, { 22050, 64 } };
    for (const auto& setting : settings) {
        // The old device goes first, since assigning alone would open the new one while the old
        // still existed. Each clip ends with its loop pass, so none is left over from a closed
        // device.
        device.reset();
        device = Platform::AudioDevice::Open({ setting.frequency, setting.bufferFrames, 8, "dummy" });
        ASSERT_NE(device, nullptr);
        for (const auto& f : files) {
            const auto clip = AudioClip::FromFile(*device, f.file);
            ASSERT_NE(clip, nullptr) << f.file << " at " << setting.frequency << " Hz, " << setting.bufferFrames << " frames";
            EXPECT_NEAR(clip->Length(), f.seconds, 0.002) << f.file << " at " << setting.frequency << " Hz, " << setting.bufferFrames << " frames";
            if (f.audible)
                EXPECT_GT(Peak(clip->Samples()), 1000) << f.file;
        }
    }
}

TEST_F(AudioClipTest, BadInputIsRefusedWithAnError)
{
    const auto ogg = ReadBytes(std::string(PELLORA_ASSETS_DIR) + "/Piano/60.ogg");
    const std::vector<std::byte> truncated(ogg.begin(), ogg.begin() + 200);
    std::vector<std::byte> garbage(4000);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::byte>(i * 31 + 7);
    // The case named silent has no frames at all, rather than frames of zeros.
    const std::vector<std::byte> emptyWav = MakeWav(0, 48000, 2, [](int, int) { return std::int16_t { 0 }; });

    const struct {
        const char* name;
        std::vector<std::byte> bytes;
    } cases[] = { { "empty", {} }, { "garbage", garbage }, { "truncated", truncated }, { "silent", emptyWav } };
    for (const auto& c : cases) {
        // Emptied for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        log.Clear();
        EXPECT_EQ(AudioClip::FromBytes(*device, c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, std::string("Audio: could not decode clip ") + c.name)) << c.name;
    }
    log.Clear();
    // A missing file fails before any decoding, and its message says so: open, not decode.
    EXPECT_EQ(AudioClip::FromFile(*device, "/nonexistent/Piano/0.ogg"), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Audio: could not open clip /nonexistent/Piano/0.ogg"));
}

} // namespace
} // namespace Velto::Testing
