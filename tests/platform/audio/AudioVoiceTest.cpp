/*
 * Plays clips through voices and compares the recorded mix with samples computed from the clips:
 * start, volume, looping, ending, overlap and the use of mixer channels. Play only asks for the
 * sound; the mixer starts it on its own a little later, so a test waits for the start frame and
 * counts from there. The voices are locals made on the fixture's device and are gone before
 * TearDown closes it. Where volume scales the samples, small differences are allowed for rounding.
 */
#include "tests/platform/audio/AudioFixture.h"

namespace Velto::Testing {
namespace {

using Platform::AudioVoice;

using AudioVoiceTest = AudioTest;

TEST_F(AudioVoiceTest, PlayedClipAppearsInTheMixFromItsStartFrame)
{
    const auto clip = Piano(60);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    ASSERT_TRUE(voice.Play());
    EXPECT_TRUE(voice.IsPlaying());

    const std::int64_t start = WaitForStart(voice);
    const std::int64_t frames = 24000;
    const auto mix = Mixed(start, frames);
    // The temporary vector under the span lives until the end of this statement, so it may be used
    // here but not kept.
    EXPECT_LE(MaxDifference(mix, std::span<const std::int16_t>(AsMixed(*clip)).first(mix.size())), 1);
    // The pass before the start is silent: the sound begins exactly at its start frame.
    if (start >= 256) {
        // The condition above keeps the range from beginning before frame 0 when the voice starts
        // in the very first pass.
        EXPECT_EQ(Peak(Capture().Recorded(start - 256, 256)), 0);
    }
}

// One pair of volumes; the test expects their product, so 0.5 and 0.8 must give 0.4.
struct VolumeCase {
    float voiceVolume;
    float masterVolume;
};

// A class of its own because parameterized tests need the parameter interface. Each case still
// gets a new device from AudioTest.
class AudioVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, MixedAmplitudeIsTheProductOfVoiceAndMasterVolume)
{
    const auto [voiceVolume, masterVolume] = GetParam();
    const auto clip = Piano(72);
    device->SetMasterVolume(masterVolume);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.SetVolume(voiceVolume);
    ASSERT_TRUE(voice.Play());

    const auto mix = Mixed(WaitForStart(voice), 9600);
    // Kept in a variable because `original` below is a span over it and is used to the end of the
    // test.
    const auto mixed = AsMixed(*clip);
    const auto original = std::span(mixed).first(mix.size());
    // The peaks are compared over the same 9600 frames, since a later, louder part of the clip
    // would spoil the ratio.
    const double ratio = static_cast<double>(Peak(mix)) / Peak(original);
    EXPECT_NEAR(ratio, voiceVolume * masterVolume, 0.02);
    // Every sample, not only the peak, is scaled: the mix is the clip at that volume.
    EXPECT_LE(MaxDifference(mix, AtVolume(original, voiceVolume * masterVolume)), 1 + Peak(original) / 100);
}

// The pair 0.5 and 0.8 has both volumes below 1, so a mix that used just one of them, or the
// smaller, would fail there.
INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolumeTest,
    ::testing::Values(VolumeCase { 1.0f, 1.0f }, VolumeCase { 0.5f, 1.0f }, VolumeCase { 1.0f, 0.5f }, VolumeCase { 0.5f, 0.8f },
        VolumeCase { 0.25f, 1.0f }));

TEST_F(AudioVoiceTest, LoopingClipRepeatsUntilStopped)
{
    const int length = 1000;
    const auto clip = Ramp(length);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.SetLoop(true);
    ASSERT_TRUE(voice.Play());

    const std::int64_t start = WaitForStart(voice);
    // Three whole rounds and half of a fourth, so the check also spans the joins between rounds.
    const auto mix = Mixed(start, 3 * length + 500);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Frames are turned into samples here: round 1 begins at sample 2000 and runs for 2000.
        const auto piece = std::span<const std::int16_t>(mix).subspan(static_cast<std::size_t>(repeat * length * Channels()),
            static_cast<std::size_t>(length * Channels()));
        EXPECT_EQ(MaxDifference(piece, clip->Samples()), 0) << "repeat " << repeat;
    }
    EXPECT_TRUE(voice.IsPlaying());
    // In a loop the time is the place within the clip, not the total played: it stays under 1000 /
    // 48000, about 0.021 s, though 3500 frames have been mixed.
    EXPECT_LT(voice.Time(), clip->Length());

    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.0);
    // Whatever is mixed after the stop call returned is silent.
    const std::int64_t stoppedAt = Capture().MixedFrames();
    EXPECT_EQ(Peak(Mixed(stoppedAt, 2048)), 0);
}

// A mono clip is kept as one side and spread to both as it is mixed: the two sides come out
// equal, each at the recorded level times the volume, repeat after repeat.
TEST_F(AudioVoiceTest, MonoClipSoundsTheSameOnBothSidesAtItsLevel)
{
    const int length = 3000;
    // The ramp runs from 9 to 27000, so it fits 16 bits and no two frames are alike.
    const auto wav = MakeWav(length, 48000, 1, [](int frame, int) { return static_cast<std::int16_t>((frame + 1) * 9); });
    const auto clip = Platform::AudioClip::FromBytes(*device, wav, "mono ramp");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->IsMono());
    ASSERT_EQ(Channels(), 2);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    voice.SetVolume(0.5f);
    voice.SetLoop(true);
    ASSERT_TRUE(voice.Play());

    const auto mix = Mixed(WaitForStart(voice), 2 * length);
    const auto expected = AtVolume(clip->Samples(), 0.5f);
    int sidesDiffer = 0, worst = 0;
    // Differences are gathered and checked once after the loop, so a fault gives one message
    // instead of thousands. The modulo carries the comparison into the second round: frame 3500 is
    // held against clip sample 500.
    for (std::size_t frame = 0; frame < mix.size() / 2; ++frame) {
        const int left = mix[2 * frame], right = mix[2 * frame + 1];
        sidesDiffer += left != right;
        worst = std::max(worst, std::abs(left - expected[frame % static_cast<std::size_t>(length)]));
    }
    EXPECT_EQ(sidesDiffer, 0);
    EXPECT_LE(worst, 1);
    EXPECT_EQ(Peak(mix), Peak(expected));
}

TEST_F(AudioVoiceTest, ClipPlayedOnceEndsByItself)
{
    const auto clip = Ramp(2000);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    ASSERT_TRUE(voice.Play());
    const std::int64_t start = WaitForStart(voice);
    EXPECT_TRUE(WaitFor([&] { return !voice.IsPlaying(); }));
    EXPECT_EQ(voice.Time(), 0.0);
    // The recording still has these frames though the voice has ended. The first 2000 frames, or
    // 4000 samples, are the clip; the other 4000 samples must be silent.
    const auto mix = Mixed(start, 4000);
    EXPECT_EQ(MaxDifference(std::span(mix).first(4000), clip->Samples()), 0);
    EXPECT_EQ(Peak(std::span(mix).subspan(4000)), 0);
    // Played again, it starts over from its first sample.
    ASSERT_TRUE(voice.Play());
    // A later start frame also shows that Play drops the old one; otherwise WaitForStart would
    // return the first play's frame at once.
    EXPECT_GT(WaitForStart(voice), start);
}

TEST_F(AudioVoiceTest, PositionFollowsTheFramesMixed)
{
    const auto clip = Piano(21);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    ASSERT_TRUE(voice.Play());
    const std::int64_t start = WaitForStart(voice);

    double previous = -1.0;
    for (int step = 1; step <= 4; ++step) {
        // The four steps reach 19200 frames, 0.4 s into the clip.
        ASSERT_TRUE(Capture().WaitUntilMixed(start + step * 4800, WAIT));
        // The mixer goes on while the test reads, so the counter is read before and after the
        // time, and the time must fall between the two.
        const std::int64_t mixedBefore = Capture().MixedFrames();
        const double time = voice.Time();
        const std::int64_t mixedAfter = Capture().MixedFrames();
        // The mixer takes a pass's worth of the clip just before it finishes the pass.
        EXPECT_GE(time, static_cast<double>(mixedBefore - start) / Frequency());
        // One more buffer is allowed on top. With the start at 1024 and the counter at 5888 both
        // times, the time may be from 4864 to 5120 frames, about 0.101 to 0.107 s.
        EXPECT_LE(time, static_cast<double>(mixedAfter - start + device->BufferFrames()) / Frequency());
        EXPECT_GT(time, previous);
        previous = time;
    }
}

// Two sounds a tenth of a second apart: the mix is exactly their sum, each from its own start
// frame, so a test can tell when each one began.
TEST_F(AudioVoiceTest, SecondClipStartedLaterIsMixedOverTheFirst)
{
    const auto first = Piano(60);
    const auto second = Piano(67);
    AudioVoice a(*device), b(*device);
    a.SetClip(first);
    b.SetClip(second);
    // At half volume each, the two sounds add up without passing the 16-bit range, so the plain
    // sum below is what the mix should hold.
    a.SetVolume(0.5f);
    b.SetVolume(0.5f);
    ASSERT_TRUE(a.Play());
    const std::int64_t startA = WaitForStart(a);
    ASSERT_TRUE(Capture().WaitUntilMixed(startA + 4800, WAIT));
    ASSERT_TRUE(b.Play());
    const std::int64_t startB = WaitForStart(b);
    // The second voice was not played until frame startA + 4800 had been mixed, so it cannot start
    // earlier.
    EXPECT_GE(startB - startA, 4800);

    // Covers the first sound alone and then 9600 frames of both. If the second starts 5120 frames
    // later, that is 14720 frames, and its samples are added from index 10240.
    const std::int64_t frames = startB - startA + 9600;
    const auto mix = Mixed(startA, frames);
    const auto expectedA = AtVolume(std::span<const std::int16_t>(AsMixed(*first)).first(static_cast<std::size_t>(frames * Channels())), 0.5f);
    std::vector<std::int16_t> expected = expectedA;
    const auto laterB = AtVolume(std::span<const std::int16_t>(AsMixed(*second)).first(9600u * Channels()), 0.5f);
    const std::size_t offset = static_cast<std::size_t>((startB - startA) * Channels());
    for (std::size_t i = 0; i < laterB.size(); ++i)
        expected[offset + i] = static_cast<std::int16_t>(expected[offset + i] + laterB[i]);
    // Each sound may be one step off by rounding, so their sum may be two off.
    EXPECT_LE(MaxDifference(mix, expected), 2);
    // Before the second start, the first sound is alone.
    EXPECT_LE(MaxDifference(std::span(mix).first(offset), std::span(expectedA).first(offset)), 1);
}

TEST_F(AudioVoiceTest, OneShotsOverlapTheClipAndStopWithTheVoice)
{
    const auto clip = Piano(48);
    const auto shot = Piano(84);
    AudioVoice voice(*device);
    voice.SetClip(clip);
    ASSERT_TRUE(voice.Play());
    // Counted after Play, when the voice already holds its own channel, so the drop of two is due
    // to the one-shots alone.
    const int freeBefore = device->Channels().FreeCount();
    ASSERT_TRUE(voice.PlayOneShot(shot, 0.5f));
    ASSERT_TRUE(voice.PlayOneShot(shot, 0.5f));
    EXPECT_EQ(device->Channels().FreeCount(), freeBefore - 2);
    EXPECT_TRUE(voice.IsPlaying());

    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    // Read from the frame reached after Stop, so silence here means the clip and both one-shots
    // were cut.
    EXPECT_EQ(Peak(Mixed(Capture().MixedFrames(), 2048)), 0);
    // The one-shots' channels went back to the table.
    EXPECT_EQ(device->Channels().FreeCount(), freeBefore);
}

TEST_F(AudioVoiceTest, OneShotEndsAndReturnsItsChannel)
{
    const auto shot = Ramp(1000);
    AudioVoice voice(*device);
    const int freeBefore = device->Channels().FreeCount();
    ASSERT_TRUE(voice.PlayOneShot(shot));
    // A one-shot needs no clip on the voice and does not make it count as playing.
    EXPECT_FALSE(voice.IsPlaying());
    // The channel comes back some time after the sound's last frame, so the test waits for it
    // instead of checking once.
    EXPECT_TRUE(WaitFor([&] { return device->Channels().FreeCount() == freeBefore; }));
}

TEST_F(AudioVoiceTest, RunningOutOfChannelsFailsThePlayWithAWarning)
{
    // Open replaces the fixture's device with one of two channels. It must come before the voices,
    // which are tied to the device they are made on.
    Open({ .mixChannels = 2 });
    const auto clip = Piano(40);
    AudioVoice first(*device), second(*device), third(*device);
    for (AudioVoice* voice : { &first, &second, &third })
        voice->SetClip(clip);
    EXPECT_TRUE(first.Play());
    EXPECT_TRUE(second.Play());
    EXPECT_FALSE(third.Play());
    // A one-shot takes a channel of its own, so it fails too while the first two voices hold both.
    EXPECT_FALSE(third.PlayOneShot(clip));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Audio: no free mixer channel for clip"));
    // A voice keeps its channel between plays.
    EXPECT_TRUE(first.Play());

    AudioVoice empty(*device);
    // Without a clip, Play fails with a different warning from the one for missing channels.
    EXPECT_FALSE(empty.Play());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "without a clip"));
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsThePlay)
{
    AudioVoice voice(*device);
    voice.SetClip(Piano(30));
    ASSERT_TRUE(voice.Play());
    // Setting another clip ends the current play and does not start the new one; that takes
    // another Play.
    voice.SetClip(Piano(31));
    EXPECT_FALSE(voice.IsPlaying());
}

} // namespace
} // namespace Velto::Testing
