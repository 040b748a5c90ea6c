/*
 * Tests the audio device itself: its buffer size, the rule that one is open at a time, running
 * without sound, the master volume and the recording of the mix. The fixture has a device open
 * before each test, so a test that wants another must first reset it or call Open, which does so.
 * The mixer runs on its own while the test goes on, so tests wait for a frame number through
 * Capture before they look at what was mixed.
 */
#include "tests/platform/audio/AudioFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Velto::Testing {
namespace {

using Platform::AudioDevice;

using Platform::AudioVoice;

using AudioDeviceTest = AudioTest;

TEST_F(AudioDeviceTest, HeadlessDeviceRunsWithTheSmallBufferAskedFor)
{
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_EQ(device->OutputChannels(), 2);
    ASSERT_TRUE(Capture().WaitUntilMixed(1, WAIT));
    // SetUp asks for no particular size, so 256 is the default.
    EXPECT_EQ(device->BufferFrames(), 256);
    EXPECT_TRUE(log.Contains("Audio: dummy device at 48000 Hz"));
}

TEST_F(AudioDeviceTest, BufferSizesAreRoundedUpToAPowerOfTwo)
{
    // Other sizes make the mixer write past its buffer; mixing a while shows no overrun.
    for (auto [asked, runs] : { std::pair { 40, 64 }, { 100, 128 }, { 1, 16 }, { 300, 512 } }) {
        // The open device has to go before the next size can be tried. The pair 1 and 16 shows a
        // lower limit on top of the rounding, since 1 is itself a power of two.
        device.reset();
        Open({ .bufferFrames = asked });
        ASSERT_NE(device, nullptr);
        // Four full passes at the size expected, for example 256 frames for a buffer of 64.
        ASSERT_TRUE(Capture().WaitUntilMixed(4 * runs, WAIT));
        EXPECT_EQ(device->BufferFrames(), runs) << "asked for " << asked;
    }
}

TEST_F(AudioDeviceTest, OnlyOneDeviceIsOpenAtATime)
{
    // The fixture's device is still open here, so this second open is refused. Destroying that one
    // below is what makes opening possible again.
    EXPECT_EQ(AudioDevice::Open({ .driver = "dummy" }), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Audio: could not open the device: it is already open"));
    device.reset();
    device = AudioDevice::Open({ .driver = "dummy" });
    EXPECT_NE(device, nullptr);
}

TEST_F(AudioDeviceTest, WithoutASoundDeviceTheGameSaysOnceThatItRunsSilent)
{
    // ALSA with a configuration that knows no card stands for a machine without a sound card;
    // an unknown driver for one whose audio cannot start at all.
    device.reset();
    const std::filesystem::path noCards = std::filesystem::temp_directory_path() / "pellora-no-cards.conf";
    std::ofstream(noCards) << "\n";
    const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string keptDriver = driverBefore ? driverBefore : "";
    setenv("ALSA_CONFIG_PATH", noCards.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AudioDevice::Open({ .driver = "alsa" }), nullptr);
    // The ALSA library writes its own messages to stderr, which the log capture does not see, so
    // stderr is captured around this open alone.
    const std::string chatter = ::testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(AudioDevice::Open({ .driver = "no-such-driver" }), nullptr);
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    // An empty string here means the variable was not set.
    if (keptDriver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", keptDriver.c_str(), 1);
    unsetenv("ALSA_CONFIG_PATH");
    std::filesystem::remove(noCards);

    EXPECT_EQ(chatter.find("ALSA lib"), std::string::npos) << chatter;
    // Two opens failed above, yet the message may appear just once, and as a warning: a machine
    // without sound is not an error.
    EXPECT_EQ(log.Count("the game runs without sound"), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "the game runs without sound"));
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "Audio"));
    device = AudioDevice::Open({ .driver = "dummy" });
    EXPECT_NE(device, nullptr);
}

TEST_F(AudioDeviceTest, MasterVolumeIsClampedAndStartsFullOnEveryOpen)
{
    device->SetMasterVolume(1.7f);
    EXPECT_EQ(device->MasterVolume(), 1.0f);
    device->SetMasterVolume(-0.2f);
    EXPECT_EQ(device->MasterVolume(), 0.0f);

    // Nothing is heard at master volume 0.
    AudioVoice muted(*device);
    muted.SetClip(Ramp(1000));
    // Play still succeeds at volume 0; the voice runs and is mixed as silence.
    ASSERT_TRUE(muted.Play());
    EXPECT_EQ(Peak(Mixed(WaitForStart(muted), 1000)), 0);
}

TEST_F(AudioDeviceTest, ReopenedDeviceStartsAtFullVolume)
{
    device->SetMasterVolume(0.1f);
    // Open closes the quiet device first. Had its 0.1 carried over, the mix would be a tenth of
    // the clip and not match it sample for sample.
    Open({});
    const auto clip = Ramp(1000);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    ASSERT_TRUE(voice.Play());
    EXPECT_EQ(MaxDifference(Mixed(WaitForStart(voice), 1000), clip->Samples()), 0);
}

TEST_F(AudioDeviceTest, CaptureHoldsContiguousTimedPasses)
{
    const std::int64_t from = Capture().MixedFrames();
    ASSERT_TRUE(Capture().WaitUntilMixed(from + 4800, WAIT));
    const auto firstTime = Capture().MixedAt(from);
    const auto laterTime = Capture().MixedAt(from + 4800 - 1);
    ASSERT_TRUE(firstTime.has_value());
    ASSERT_TRUE(laterTime.has_value());
    EXPECT_LT(*firstTime, *laterTime);
    // A frame the mixer has not reached yet has no time.
    EXPECT_FALSE(Capture().MixedAt(Capture().MixedFrames() + 100000).has_value());

    // Frames outside what was recorded are not handed out.
    EXPECT_TRUE(Capture().Recorded(Capture().MixedFrames() + 10, 10).empty());
    // Starting again drops the earlier recording, so the frames from before are gone. The new one
    // holds 0.25 s, which is 12000 frames at 48000 Hz.
    Capture().StartRecording(0.25);
    EXPECT_TRUE(Capture().Recorded(from, 10).empty());
    const std::int64_t now = Capture().MixedFrames();
    // Three times what the recording holds is mixed, so the frames at now have been overwritten.
    ASSERT_TRUE(Capture().WaitUntilMixed(now + 12000 * 3, WAIT));
    EXPECT_TRUE(Capture().Recorded(now, 10).empty()) << "overwritten by newer frames";
    // 2000 stereo frames are 4000 samples.
    EXPECT_EQ(Capture().Recorded(Capture().MixedFrames() - 2000, 2000).size(), 4000u);
}

} // namespace
} // namespace Velto::Testing
