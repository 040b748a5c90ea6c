// Decoding on worker threads gives the same clips as decoding on the caller's thread, each under
// its index, with a failed file as a null clip; a decoder destroyed early stops at once.

#include "platform/audio/ClipDecoder.h"
#include "tests/platform/audio/AudioFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Velto::Testing {
namespace {

using Platform::AudioClip;
using Platform::ClipDecoder;

using ClipDecoderTest = AudioTest;

// Builds the path of one shipped sample from its key number, so Sample(21) ends in Piano/21.ogg.
std::filesystem::path Sample(int key) { return std::filesystem::path(PELLORA_ASSETS_DIR) / "Piano" / (std::to_string(key) + ".ogg"); }

TEST_F(ClipDecoderTest, EveryFileComesBackUnderItsIndexAsTheCallersThreadDecodesIt)
{
    std::vector<std::filesystem::path> files { Sample(21), Sample(60), "missing.ogg", Sample(108), Sample(64) };
    // Three workers share five files, so the order in which clips finish is not fixed and only the
    // index ties a clip to its file.
    ClipDecoder decoder(*device, files, 3);
    std::vector<std::shared_ptr<AudioClip>> clips(files.size());
    // Counts deliveries per index, so a file handed over twice shows as 2 and one never handed
    // over as 0. The null clip of the missing file counts too, which a look at the clips alone
    // could not tell from no delivery.
    std::vector<int> seen(files.size(), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!decoder.Done() && std::chrono::steady_clock::now() < giveUp) {
        // Nothing is taken after Done() turns true, so the test relies on it staying false while a
        // finished clip still waits to be taken.
        for (auto& [index, clip] : decoder.TakeFinished()) {
            // at() throws on an index outside the list before the unchecked [] below can use it.
            ++seen.at(index);
            clips[index] = std::move(clip);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(decoder.Done());
    EXPECT_EQ(seen, (std::vector<int> { 1, 1, 1, 1, 1 }));
    EXPECT_EQ(clips[2], nullptr);
    for (std::size_t i : { 0u, 1u, 3u, 4u }) {
        ASSERT_NE(clips[i], nullptr) << files[i];
        // Decoded on the same device, so both clips have the same rate and layout and must agree
        // sample for sample.
        const auto direct = AudioClip::FromFile(*device, files[i]);
        EXPECT_EQ(MaxDifference(clips[i]->Samples(), direct->Samples()), 0) << files[i];
    }
}

// Polls the decoder from the calling thread until it is done or a minute has passed, putting each
// clip in its file's slot. A slot stays null for a file that failed or was not delivered in time;
// a time-out is recorded as a failure, but the clips are still returned.
std::vector<std::shared_ptr<AudioClip>> DecodeAll(ClipDecoder& decoder)
{
    std::vector<std::shared_ptr<AudioClip>> clips(decoder.Count());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!decoder.Done() && std::chrono::steady_clock::now() < giveUp) {
        for (auto& [index, clip] : decoder.TakeFinished())
            clips.at(index) = std::move(clip);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(decoder.Done());
    return clips;
}

// The whole keyboard on four threads at once, at rates that need the samples resampled, gives
// every key the clip the caller's own thread decodes. scripts/tsan runs this in a loop under
// ThreadSanitizer.
TEST_F(ClipDecoderTest, TheWholeKeyboardDecodedInParallelMatchesTheCallersThreadAtEveryRate)
{
    std::vector<std::filesystem::path> files;
    for (int key = 21; key <= 108; ++key)
        files.push_back(Sample(key));
    for (const int frequency : { 48000, 44100 }) {
        // The old device goes before the new one is opened; assigning alone would keep it alive
        // during the opening. The decoder and clips of the round before are local to the loop
        // body, so they are already gone by then.
        device.reset();
        device = Platform::AudioDevice::Open({ frequency, 256, 8, "dummy" });
        ASSERT_NE(device, nullptr);
        ClipDecoder decoder(*device, files, 4);
        const std::vector<std::shared_ptr<AudioClip>> clips = DecodeAll(decoder);
        for (std::size_t i = 0; i < files.size(); ++i) {
            ASSERT_NE(clips[i], nullptr) << files[i] << " at " << frequency << " Hz";
            EXPECT_EQ(MaxDifference(clips[i]->Samples(), AudioClip::FromFile(*device, files[i])->Samples()), 0) << files[i];
        }
    }
}

TEST_F(ClipDecoderTest, AFileThatFailsIsTriedOnceMoreThenGivenUpWithAnError)
{
    // The decode function runs on the workers while this thread waits, so the counters are atomic.
    std::atomic<int> firstKeyTries { 0 };
    std::atomic<int> missingTries { 0 };
    ClipDecoder::DecodeFile failingOnce = [&](const Platform::AudioDevice& on, const std::filesystem::path& file, std::string& failure) {
        if (file == "missing.ogg")
            ++missingTries;
        // The count rises only for key 21, as && stops at any other file. Its first try gives 1
        // and fails, its second gives 2 and goes on to the real decoder.
        if (file == Sample(21) && ++firstKeyTries == 1) {
            failure = "could not decode clip " + file.string() + ": a passing fault";
            return std::shared_ptr<AudioClip>();
        }
        return AudioClip::TryFromFile(on, file, failure);
    };
    ClipDecoder decoder(*device, { Sample(21), "missing.ogg", Sample(22) }, 2, failingOnce);
    const std::vector<std::shared_ptr<AudioClip>> clips = DecodeAll(decoder);
    EXPECT_NE(clips[0], nullptr);
    EXPECT_EQ(clips[1], nullptr);
    EXPECT_NE(clips[2], nullptr);
    EXPECT_EQ(firstKeyTries, 2);
    EXPECT_EQ(missingTries, 2);
    // The warning carries the failure text set above, with the decoder's own note of the retry
    // after it.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "21.ogg: a passing fault; trying once more"));
    // The second try succeeded, so the first failure must not be reported as an error.
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "21.ogg"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Audio: could not open clip missing.ogg: no such file; it stays silent"));
}

TEST_F(ClipDecoderTest, DestroyingItEarlyDropsWhatIsLeft)
{
    std::vector<std::filesystem::path> files;
    for (int key = 21; key <= 108; ++key)
        files.push_back(Sample(key));
    // The clock starts before the decoder is built, so the limit covers starting the worker,
    // giving up the other files of the 88 and the destructor's wait.
    const auto start = std::chrono::steady_clock::now();
    {
        ClipDecoder decoder(*device, files, 1);
    }
    // One file at most was being decoded when it went.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
} // namespace Velto::Testing
