#include "app/pellora/DemoScene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Camera.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/HarnessTest.h"

#include <chrono>
#include <cstdlib>
#include <map>

using namespace Velto::Platform;
using Velto::Testing::HarnessTest;

class DemoSceneTest : public HarnessTest {
protected:
    void RegisterScenes(Engine& engine) override { Velto::Pellora::RegisterDemoScene(engine); }
};

// Not blank: the background, the lanes, the tiles, the title and the bar all show, so the
// frame has many colours and no colour covers nearly all of it.
TEST_F(DemoSceneTest, AScreenshotOfTheDemoIsNotBlank)
{
    harness->LoadScene(Velto::Pellora::DEMO_SCENE);
    Step(10);
    PixelBuffer frame = harness->Capture();
    ASSERT_EQ(frame.width, 540);
    std::map<std::uint32_t, int> colours;
    for (const Rgba& p : frame.pixels)
        ++colours[(p.r << 16) | (p.g << 8) | p.b];
    int largest = 0;
    for (const auto& [colour, count] : colours)
        largest = std::max(largest, count);
    EXPECT_GT(colours.size(), 20u);
    EXPECT_LT(largest, static_cast<int>(frame.pixels.size() * 0.8));
    EXPECT_FALSE(harness->Log().Contains(LogLevel::Error, ""));
}

// The tiles fall: the routine moves them between frames.
TEST_F(DemoSceneTest, TheTilesFall)
{
    harness->LoadScene(Velto::Pellora::DEMO_SCENE);
    Step();
    GameObject* tile = GetEngine().FindObject("Tiles")->Find("Tile");
    ASSERT_NE(tile, nullptr);
    const float before = tile->GetTransform().Position().y;
    Step(30);
    EXPECT_LT(tile->GetTransform().Position().y, before - 50);
}

// A tap bursts sparks where the finger is and pulses the title.
TEST_F(DemoSceneTest, ATapAnswersWithSparksAndAPulse)
{
    harness->LoadScene(Velto::Pellora::DEMO_SCENE);
    Step();
    ParticleSystem* sparks = GetEngine().FindObject("Sparks")->GetComponent<ParticleSystem>();
    Animator* title = GetEngine().FindObject("Title")->GetComponent<Animator>();
    ASSERT_EQ(sparks->ParticleCount(), 0);
    harness->Tap({ 100, 200 });
    Step();
    EXPECT_GT(sparks->ParticleCount(), 0);
    Vec2 at = Camera::Main()->WorldToScreenPoint(sparks->GetTransform().Position());
    EXPECT_NEAR(at.x, 100, 0.5);
    EXPECT_NEAR(at.y, 200, 0.5);
    ASSERT_TRUE(harness->StepUntil([&] { return title->IsPlaying(); }, 5));
    EXPECT_EQ(title->CurrentState(), "Pulse");
    EXPECT_TRUE(harness->StepUntil([&] { return !title->IsPlaying(); }, 60));
    EXPECT_EQ(GetEngine().FindObject("Title")->GetTransform().LocalScale().x, 1);
}

// The tap's piano note reaches the mixed output (the real decoded sample, mixed by the dummy device).
TEST_F(DemoSceneTest, ATapSoundsTheNote)
{
    harness->LoadScene(Velto::Pellora::DEMO_SCENE);
    Step();
    AudioDevice* device = GetEngine().GetService<AudioDevice>();
    ASSERT_NE(device, nullptr);
    MixCapture& capture = device->Capture();
    capture.StartRecording(5);
    auto loudest = [&](std::int64_t from, std::int64_t frames) {
        if (!capture.WaitUntilMixed(from + frames, std::chrono::milliseconds(3000)))
            return -1;
        int peak = 0;
        for (std::int16_t sample : capture.Recorded(from, frames))
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    };
    const std::int64_t quietFrom = capture.MixedFrames();
    EXPECT_EQ(loudest(quietFrom, 2400), 0) << "silence before the tap";

    const std::int64_t tapFrom = capture.MixedFrames();
    harness->Tap({ 270, 300 });
    Step();
    EXPECT_GT(loudest(tapFrom, capture.Frequency() / 4), 1000);
}
