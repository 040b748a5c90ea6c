// Decoding on worker threads gives the same clips as decoding on the caller's thread, each under
// its index, with a failed file as a null clip; a decoder destroyed early stops at once.

#include "platform/audio/ClipDecoder.h"
#include "tests/platform/audio/AudioFixture.h"

#include <chrono>
#include <thread>

namespace Velto::Testing {
namespace {

using Platform::AudioClip;
using Platform::ClipDecoder;

using ClipDecoderTest = AudioTest;

std::filesystem::path Sample(int key) { return std::filesystem::path(PELLORA_ASSETS_DIR) / "Piano" / (std::to_string(key) + ".ogg"); }

TEST_F(ClipDecoderTest, EveryFileComesBackUnderItsIndexAsTheCallersThreadDecodesIt)
{
    std::vector<std::filesystem::path> files { Sample(21), Sample(60), "missing.ogg", Sample(108), Sample(64) };
    ClipDecoder decoder(*device, files, 3);
    std::vector<std::shared_ptr<AudioClip>> clips(files.size());
    std::vector<int> seen(files.size(), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!decoder.Done() && std::chrono::steady_clock::now() < giveUp) {
        for (auto& [index, clip] : decoder.TakeFinished()) {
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
        const auto direct = AudioClip::FromFile(*device, files[i]);
        EXPECT_EQ(MaxDifference(clips[i]->Samples(), direct->Samples()), 0) << files[i];
    }
}

TEST_F(ClipDecoderTest, DestroyingItEarlyDropsWhatIsLeft)
{
    std::vector<std::filesystem::path> files;
    for (int key = 21; key <= 108; ++key)
        files.push_back(Sample(key));
    const auto start = std::chrono::steady_clock::now();
    {
        ClipDecoder decoder(*device, files, 1);
    }
    // One file at most was being decoded when it went.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
} // namespace Velto::Testing
