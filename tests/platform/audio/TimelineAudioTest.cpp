// The timeline game's shipped audio through the real decoder: every tap sound sounds at once and
// ends faded, and every recording opens with the lead-in silence that lines its notes up with
// the moment a tap is perfect (0.85 of the notes' travel time, about a second) and fades out at
// its end. The lead-in's exact length is checked with the content, in tests/tools.

#include "tests/platform/audio/AudioFixture.h"

#include <filesystem>
#include <string>

namespace Velto::Testing {
namespace {

using Platform::AudioClip;

const std::filesystem::path TIMELINE = std::filesystem::path(PELLORA_ASSETS_DIR) / "Timeline";

using TimelineAudioTest = AudioTest;

TEST_F(TimelineAudioTest, EveryTapSoundStartsAtOnceAndEndsFaded)
{
    std::vector<std::string> names { "miss" };
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        names.push_back(std::to_string(pitchClass));
    for (const std::string& name : names) {
        const auto clip = AudioClip::FromFile(*device, (TIMELINE / "NoteSounds" / (name + ".ogg")).string());
        ASSERT_NE(clip, nullptr) << name;
        const auto samples = clip->Samples();
        const int peak = Peak(samples);
        const std::size_t oneMs = static_cast<std::size_t>(Frequency() / 1000 * clip->Channels());
        EXPECT_GT(Peak(samples.first(10 * oneMs)), peak / 10) << name << " starts late";
        EXPECT_LT(Peak(samples.last(oneMs)), peak / 100) << name << " ends with a click";
        EXPECT_NEAR(clip->Length(), 0.45, 0.02) << name;
    }
}

TEST_F(TimelineAudioTest, EveryRecordingOpensWithTheLeadInAndEndsFaded)
{
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TIMELINE / "Music")) {
        ++recordings;
        const auto clip = AudioClip::FromFile(*device, entry.path().string());
        ASSERT_NE(clip, nullptr) << entry.path();
        const auto samples = clip->Samples();
        const int peak = Peak(samples);
        const auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * Frequency()) * clip->Channels(); };
        EXPECT_LT(Peak(samples.first(at(0.6))), peak / 300) << entry.path() << " has no lead-in";
        EXPECT_GT(Peak(samples.subspan(at(0.6), at(1.4))), peak / 30) << entry.path() << " starts late";
        EXPECT_LT(Peak(samples.last(at(0.01))), peak / 100) << entry.path() << " ends with a click";
        EXPECT_GE(clip->Length(), 60) << entry.path();
    }
    EXPECT_GE(recordings, 4);
}

} // namespace
} // namespace Velto::Testing
