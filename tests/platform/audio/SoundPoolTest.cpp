/*
 * Plays sounds through a pool with a fixed number of streams and checks both what the pool reports
 * and what the device really mixed. Load gives a sound id and Play a stream id, with 0 for failure
 * in both; Play takes the sound, the left and right volumes, the priority, the number of repeats
 * and the rate. The tests that measure sound note the mixed frame count before Play, wait for the
 * stream to end, then read back everything mixed in between.
 */
#include "tests/platform/audio/AudioFixture.h"

#include "platform/audio/SoundPool.h"

namespace Velto::Testing {
namespace {

using Platform::SoundPool;

using SoundPoolTest = AudioTest;

const std::string PianoPath(int key) { return std::string(PELLORA_ASSETS_DIR) + "/Piano/" + std::to_string(key) + ".ogg"; }

// One row of the full-pool test. With { 3, 1, 1 } sounding and a new priority of 1, two streams
// share the lowest priority and the older one, at index 1, gives way.
struct StealCase {
    const char* name;
    std::vector<int> sounding; // priorities of the streams already playing, oldest first
    int newPriority;
    int stopped; // index into sounding of the stream that gives way; -1: refused
};

TEST_F(SoundPoolTest, FullPoolStopsTheLowestPriorityOldestStreamOrRefuses)
{
    const StealCase cases[] = {
        { "equal priorities: the oldest goes", { 1, 1, 1 }, 1, 0 },
        { "the lowest goes, even when newer", { 2, 1, 3 }, 2, 1 },
        { "the oldest of the lowest goes", { 3, 1, 1 }, 1, 1 },
        { "lower than every stream: refused", { 2, 3, 2 }, 1, -1 },
    };
    for (const StealCase& c : cases) {
        // The pool holds exactly as many streams as each row lists, so the next Play has to stop
        // one or be refused.
        SoundPool pool(*device, 3);
        const int sound = pool.Load(PianoPath(30));
        ASSERT_NE(sound, 0);
        std::vector<int> streams;
        for (int priority : c.sounding)
            streams.push_back(pool.Play(sound, 1.0f, 1.0f, priority, 0, 1.0f));
        ASSERT_EQ(pool.ActiveStreams(), 3) << c.name;

        const int newStream = pool.Play(sound, 1.0f, 1.0f, c.newPriority, 0, 1.0f);
        EXPECT_EQ(newStream != 0, c.stopped >= 0) << c.name;
        EXPECT_EQ(pool.ActiveStreams(), 3) << c.name;
        // When the new stream is refused, stopped is -1 and matches no index, so every old stream
        // must still be playing. The cast to int keeps that comparison signed.
        for (std::size_t i = 0; i < streams.size(); ++i)
            EXPECT_EQ(pool.IsStreamPlaying(streams[i]), static_cast<int>(i) != c.stopped) << c.name << ", stream " << i;
    }
}

// All twelve plays have the same priority, so from the sixth on each one succeeds by stopping the
// oldest stream.
TEST_F(SoundPoolTest, NeverMoreThanMaxStreamsSound)
{
    SoundPool pool(*device, 5);
    const int sound = pool.Load(PianoPath(45));
    for (int i = 0; i < 12; ++i) {
        EXPECT_NE(pool.Play(sound, 1.0f, 1.0f, 1, 0, 1.0f), 0);
        EXPECT_LE(pool.ActiveStreams(), 5);
    }
    // Five mixer channels in use, no more: the stopped streams gave theirs back.
    EXPECT_TRUE(WaitFor([&] { return device->Channels().FreeCount() == device->Channels().Count() - 5; }));
}

TEST_F(SoundPoolTest, SideVolumesScaleEachSide)
{
    const int length = 2400;
    // The ramp runs from 1000 to 3399 and peaks in its last frame, so finding 3399 in the mix
    // shows that the clip played to its end at full volume.
    const auto wav = MakeWav(length, 48000, 2, [](int frame, int) { return static_cast<std::int16_t>(1000 + frame); });
    SoundPool pool(*device, 2);
    const int sound = pool.Load(wav, "ramp");
    ASSERT_NE(sound, 0);

    // Read before Play so that the first frame cannot be missed; frames mixed before the stream
    // starts are silent and do not change the peaks.
    const std::int64_t before = Capture().MixedFrames();
    ASSERT_NE(pool.Play(sound, 1.0f, 0.0f, 1, 0, 1.0f), 0);
    ASSERT_TRUE(WaitFor([&] { return pool.ActiveStreams() == 0; }));
    const auto mix = Mixed(before, Capture().MixedFrames() - before);
    int left = 0, right = 0;
    // Samples are interleaved, left then right, so a step of two visits one frame at a time.
    for (std::size_t i = 0; i < mix.size(); i += 2) {
        left = std::max(left, std::abs(static_cast<int>(mix[i])));
        right = std::max(right, std::abs(static_cast<int>(mix[i + 1])));
    }
    EXPECT_EQ(left, 1000 + length - 1);
    EXPECT_EQ(right, 0);
}

TEST_F(SoundPoolTest, LoopCountRepeatsTheSound)
{
    const auto clipFrames = 1500;
    // Values run from 1 to 1500 without repeating, so 1500 occurs once per play on each side.
    const auto wav = MakeWav(clipFrames, 48000, 2, [](int frame, int) { return static_cast<std::int16_t>(frame + 1); });
    SoundPool pool(*device, 2);
    const int sound = pool.Load(wav, "ramp");
    const std::int64_t before = Capture().MixedFrames();
    // The loop count of 2 is the number of repeats after the first play.
    const int stream = pool.Play(sound, 1.0f, 1.0f, 1, 2, 1.0f);
    ASSERT_NE(stream, 0);
    ASSERT_TRUE(WaitFor([&] { return !pool.IsStreamPlaying(stream); }));
    const auto mix = Mixed(before, Capture().MixedFrames() - before);
    // Three plays in all: the peak value, the last frame of the ramp, appears three times.
    int peaks = 0;
    // Only the left side is read, as counting both would find each peak twice.
    for (std::size_t i = 0; i < mix.size(); i += 2)
        peaks += mix[i] == clipFrames;
    EXPECT_EQ(peaks, 3);
}

// Rate 2 should turn 9600 frames into 4800 and rate 0.5 into 19200, each within two percent: 96
// and 384 frames.
TEST_F(SoundPoolTest, RateChangesHowLongTheStreamSounds)
{
    const int clipFrames = 9600;
    const auto wav = MakeWav(clipFrames, 48000, 2, [](int, int) { return std::int16_t { 2000 }; });
    SoundPool pool(*device, 4);
    const int sound = pool.Load(wav, "tone");
    for (float rate : { 2.0f, 0.5f }) {
        const std::int64_t before = Capture().MixedFrames();
        const int stream = pool.Play(sound, 1.0f, 1.0f, 1, 0, rate);
        ASSERT_NE(stream, 0);
        ASSERT_TRUE(WaitFor([&] { return !pool.IsStreamPlaying(stream); }));
        const auto mix = Mixed(before, Capture().MixedFrames() - before);
        // Counts frames above half the clip's constant level of 2000, which leaves out the silence
        // around the stream.
        std::int64_t loudFrames = 0;
        for (std::size_t i = 0; i < mix.size(); i += 2)
            loudFrames += std::abs(mix[i]) > 1000;
        EXPECT_NEAR(static_cast<double>(loudFrames), clipFrames / rate, clipFrames / rate * 0.02) << rate;
    }
}

TEST_F(SoundPoolTest, StopSilencesTheStreamAndStaleIdsAreHarmless)
{
    SoundPool pool(*device, 2);
    const int sound = pool.Load(PianoPath(50));
    const int stream = pool.Play(sound, 1.0f, 1.0f, 1, -1, 1.0f);
    ASSERT_NE(stream, 0);
    pool.Stop(stream);
    EXPECT_FALSE(pool.IsStreamPlaying(stream));
    // The frame count is read after Stop, so the window holds only what was mixed from then on.
    EXPECT_EQ(Peak(Mixed(Capture().MixedFrames(), 2048)), 0);
    // Neither an id already stopped nor one the pool never gave out may have an effect.
    pool.Stop(stream);
    pool.Stop(12345);

    // A new stream on the channel the stopped one used is not touched by the old id.
    const int next = pool.Play(sound, 1.0f, 1.0f, 1, 0, 1.0f);
    pool.Stop(stream);
    EXPECT_TRUE(pool.IsStreamPlaying(next));
}

TEST_F(SoundPoolTest, UnknownOrUnloadedSoundsDoNotPlay)
{
    SoundPool pool(*device, 2);
    // There is no sample for key 7, so Load logs the error and returns 0 instead of an id.
    EXPECT_EQ(pool.Load(PianoPath(7)), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Audio: could not open clip"));
    EXPECT_EQ(pool.Play(99, 1.0f, 1.0f, 1, 0, 1.0f), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "SoundPool: no sound 99 is loaded"));

    const int sound = pool.Load(PianoPath(60));
    const int stream = pool.Play(sound, 1.0f, 1.0f, 1, 0, 1.0f);
    // Unloading works once per id; after that the id is unknown to Unload and Play alike.
    EXPECT_TRUE(pool.Unload(sound));
    EXPECT_FALSE(pool.Unload(sound));
    EXPECT_EQ(pool.Play(sound, 1.0f, 1.0f, 1, 0, 1.0f), 0);
    // What was already sounding plays on.
    EXPECT_TRUE(pool.IsStreamPlaying(stream));
}

TEST_F(SoundPoolTest, AFadedStreamFallsToSilenceOverTheFadeAndEndsThere)
{
    // Two seconds at one level, so any fall in the mix is the fade's.
    const int level = 8000;
    // Made at the device's own frequency, so one clip frame is one mixed frame and no resampling
    // alters the level.
    const auto wav = MakeWav(2 * Frequency(), Frequency(), 2, [&](int, int) { return static_cast<std::int16_t>(level); });
    SoundPool pool(*device, 2);
    const int stream = pool.Play(pool.Load(wav, "level"), 1.0f, 1.0f, 1, 0, 1.0f);
    ASSERT_NE(stream, 0);
    // Lets a tenth of a second sound first, so the fade begins on a stream that is already heard.
    ASSERT_TRUE(Capture().WaitUntilMixed(Capture().MixedFrames() + Frequency() / 10, WAIT));

    const int fadeMs = 400;
    const std::int64_t fadeFrom = Capture().MixedFrames();
    pool.FadeOut(stream, fadeMs);
    ASSERT_TRUE(WaitFor([&] { return !pool.IsStreamPlaying(stream); }));
    const std::int64_t ended = Capture().MixedFrames();
    // About 1.9 seconds of the clip are left when the fade begins, so ending within one second can
    // only come from the fade.
    EXPECT_LT(ended - fadeFrom, Frequency()) << "the stream played on to its end instead of fading";

    // The mix along the fade, then after it: the fade runs on the wall clock while the test
    // driver may mix ahead of it, so the silence is looked for with room to spare.
    const std::int64_t fadeFrames = Frequency() * fadeMs / 1000;
    const std::int64_t pass = Frequency() / 2;
    const auto during = Mixed(fadeFrom, fadeFrames);
    // The first 64 samples are 32 stereo frames and must reach 7200 of 8000; the last 128 are 64
    // frames and must stay below 4000.
    EXPECT_GE(Peak(std::span(during).first(64)), level * 9 / 10) << "the fade starts from the level played, no step down";
    EXPECT_LT(Peak(std::span(during).last(64 * 2)), level / 2) << "the level falls along the fade";
    // At 48000 Hz this reads from 43200 to 48000 frames after the fade began, where the unfaded
    // clip would still be sounding.
    EXPECT_EQ(Peak(Mixed(fadeFrom + fadeFrames + pass, Frequency() / 10)), 0) << "silence once the fade is over";
}

} // namespace
} // namespace Velto::Testing
