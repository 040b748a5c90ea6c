/*
 * Drives the engine through the test harness one stepped frame at a time and checks what a frame
 * then sees: scripted touches, the stepped clock, saved preferences, the captured picture and the
 * mixed sound. The HarnessTest cases use the fixture's harness, while the last two tests build
 * their own from options, one to watch it being destroyed and one to turn audio on. Input given to
 * the harness shows up in the next Step, so each test queues first, steps, and then looks. Small
 * components placed in the scene record what the frames saw.
 */
#include "tests/support/HarnessTest.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

using namespace Velto::Platform;
using Velto::Testing::HarnessTest;

namespace {

// Records the touches of every frame it sees as "finger:phase" words.
struct TouchLog final : Component {
    std::vector<std::string> frames;
    // Runs once a frame and adds one entry even when there are no touches, so the index in
    // `frames` is the frame number since the component was added and an empty string is a frame
    // without touches.
    void Update() override
    {
        std::string line;
        for (const Touch& touch : GetEngine().GetInput().Touches())
            line += std::to_string(touch.fingerId) + ":" + std::to_string(static_cast<int>(touch.phase)) + " ";
        frames.push_back(line);
    }
    const char* TypeName() const override { return "TouchLog"; }
};

} // namespace

TEST_F(HarnessTest, ATapIsOneBeganFrameThenOneEndedFrameAtItsPosition)
{
    TouchLog& log = GetEngine().CreateObject("log").AddComponent<TouchLog>();
    // An idle frame before the tap gives the log its leading empty entry, which shows that the
    // touch begins no earlier than the step after Tap.
    Step();
    harness->Tap({ 120, 300 });
    Step();
    ASSERT_EQ(GetEngine().GetInput().TouchCount(), 1);
    EXPECT_EQ(GetEngine().GetInput().GetTouch(0).position, (Vec2 { 120, 300 }));
    Step(2);
    // Began = 0, Ended = 3.
    EXPECT_EQ(log.frames, (std::vector<std::string> { "", "0:0 ", "0:3 ", "" }));
}

TEST_F(HarnessTest, DownMoveUpGiveEachPhaseOnItsOwnFrame)
{
    TouchLog& log = GetEngine().CreateObject("log").AddComponent<TouchLog>();
    harness->Down(2, { 10, 10 });
    Step();
    Step();
    harness->Move(2, { 10, 40 });
    Step();
    // Read before the next step, while the Moved frame is current: from y 10 to y 40 is a delta of
    // 30.
    EXPECT_EQ(GetEngine().GetInput().GetTouch(0).deltaPosition, (Vec2 { 0, 30 }));
    harness->Up(2, { 10, 40 });
    Step();
    // Began, Stationary, Moved, Ended.
    EXPECT_EQ(log.frames, (std::vector<std::string> { "2:0 ", "2:2 ", "2:1 ", "2:3 " }));
}

TEST_F(HarnessTest, StepUntilGivesUpAtItsFrameLimit)
{
    const auto start = GetEngine().GetTime().frameCount;
    // The condition is never true, so the call runs its full 25 frames and reports false.
    EXPECT_FALSE(harness->StepUntil([] { return false; }, 25));
    EXPECT_EQ(GetEngine().GetTime().frameCount - start, 25);
    // The limit counts from this call, not from the first: the clock stands at start + 25, so five
    // more steps satisfy the condition. That makes 30 steps in all, the half second checked below.
    EXPECT_TRUE(harness->StepUntil([&] { return GetEngine().GetTime().frameCount >= start + 30; }, 25));
    // The stepped clock moves exactly one frame time per step.
    EXPECT_NEAR(GetEngine().GetTime().realtimeSinceStartup, 30 / 60.0, 1e-9);
}

TEST_F(HarnessTest, RebootKeepsTheDataFolderAndWhatWasSaved)
{
    const auto folder = harness->DataPath();
    // Written before the reboot and read after it with a default of 0, so a lost value would show
    // as 0 and not as 3.
    GetEngine().Prefs().SetInt("launches", 3);
    harness->Reboot();
    EXPECT_EQ(harness->DataPath(), folder);
    EXPECT_EQ(GetEngine().Prefs().GetInt("launches", 0), 3);
    ASSERT_NE(harness->GetRenderer(), nullptr);
    Step();
    EXPECT_EQ(harness->Capture().width, 540);
}

TEST(Harness, RemovesItsDataFolder)
{
    // Declared outside the inner block so that the path outlives the harness, whose destructor at
    // the block's end is what removes the folder.
    std::filesystem::path folder;
    {
        HarnessOptions options;
        options.assetsPath = PELLORA_ASSETS_DIR;
        options.renderer = false;
        Harness harness(options);
        folder = harness.DataPath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(harness.Capture().Empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

namespace {

// Plays one clip on the first frame it runs.
struct ClipOnStart final : Component {
    void Start() override
    {
        source = &GetGameObject().AddComponent<AudioSource>();
        source->SetClip(GetEngine().GetService<AudioLibrary>()->Load("Piano/69"));
        // The mix position is noted before Play, so the recording searched later cannot start
        // after the clip does.
        playedFromFrame = GetEngine().GetService<AudioDevice>()->Capture().MixedFrames();
        source->Play();
    }
    AudioSource* source { nullptr }; // a sibling component: lives as long as this one
    std::int64_t playedFromFrame { -1 };
};

} // namespace

TEST(HarnessAudio, TheMixHoldsTheClipPlayedOnAFrame)
{
    HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.renderer = false;
    options.audio = true;
    Harness harness(options);
    MixCapture* mix = harness.Audio();
    ASSERT_NE(mix, nullptr);
    auto& player = harness.GetEngine().CreateObject("player").AddComponent<ClipOnStart>();
    harness.Step();
    // The field starts at -1, so a value of 0 or more proves that Start ran within the single
    // step.
    ASSERT_GE(player.playedFromFrame, 0);
    const auto clip = harness.GetEngine().GetService<AudioLibrary>()->Load("Piano/69");
    // The clip starts at the first pass mixed after the call; find its attack there.
    const std::int64_t window = 4096;
    // Mixing runs on its own time, not on the stepped clock, so the test has to wait until the
    // whole window is recorded before reading it.
    ASSERT_TRUE(mix->WaitUntilMixed(player.playedFromFrame + window, std::chrono::seconds(10)));
    std::vector<std::int16_t> mixed = mix->Recorded(player.playedFromFrame, window);
    ASSERT_FALSE(mixed.empty());
    // Finds the first sample whose magnitude is above 64, so silence and very faint samples do not
    // count as the attack.
    auto audible = std::find_if(mixed.begin(), mixed.end(), [](std::int16_t s) { return std::abs(static_cast<int>(s)) > 64; });
    ASSERT_NE(audible, mixed.end()) << "the clip is in the mix";
    // Recorded samples are interleaved by channel, so the index is divided by the channel count to
    // get a frame: with two channels, sample 10 belongs to frame 5.
    const auto onsetFrame = (audible - mixed.begin()) / mix->Channels();
    EXPECT_LE(onsetFrame, 2 * mix->LastPassFrames()) << "it begins within a pass of the frame that played it";
    EXPECT_TRUE(player.source->IsPlaying());
    EXPECT_GT(clip->Length(), 1.0);
}
