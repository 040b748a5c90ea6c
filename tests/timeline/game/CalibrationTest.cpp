// The latency calibration: the median offset of taps along with the clicks, under jitter and
// stray taps, and the scene that measures it and keeps it for the timeline game.

#include "platform/engine/TimelineSettings.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/LatencyCalibration.h"
#include "tests/timeline/game/TimelineFixture.h"

#include <array>
#include <cstdint>
#include <random>

namespace Velto::Testing {
namespace {

using Ovo::LatencyCalibration;

struct Player {
    double latencyMs;
    double jitterMs;  // each tap off its latency by up to this much, either way
    int strayTaps;    // taps at random moments besides
    int missedClicks; // clicks the player did not tap
    const char* name;
};

TEST(LatencyCalibrationTest, TheMedianFindsTheLatencyUnderJitterStrayTapsAndMissedClicks)
{
    const Player players[] = {
        { 0, 0, 0, 0, "exact" },
        { 23, 15, 0, 0, "jittered" },
        { -40, 25, 0, 3, "early and missing some clicks" },
        { 80, 20, 3, 0, "late with stray taps" },
    };
    for (const Player& player : players) {
        SCOPED_TRACE(player.name);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> jitter(-player.jitterMs, player.jitterMs);
        std::uniform_real_distribution<double> anywhere(0, LatencyCalibration::EndTime());
        LatencyCalibration measure;
        for (int i = 0; i < LatencyCalibration::CLICKS; ++i) {
            measure.Click(LatencyCalibration::ClickTime(i));
            if (i >= player.missedClicks)
                measure.Tap(LatencyCalibration::ClickTime(i) + (player.latencyMs + jitter(random)) / 1000);
        }
        for (int i = 0; i < player.strayTaps; ++i)
            measure.Tap(anywhere(random));
        ASSERT_TRUE(measure.MedianMs());
        // The median of uniform jitter stays well inside it; stray taps pull it a little.
        EXPECT_NEAR(*measure.MedianMs(), player.latencyMs, player.jitterMs / 2 + player.strayTaps * 4 + 0.01);
    }
    EXPECT_FALSE(LatencyCalibration {}.MedianMs());
}

enum class TapBy { Touch, MidiKeyboard };

class CalibrationSceneTest : public TimelineTest, public ::testing::WithParamInterface<TapBy> {};

// Taps 35 ms after each click, played on frames of a millisecond, are kept and shown as +35 ms;
// a MIDI keyboard's keys tap as a finger does, so its player measures their own latency.
TEST_P(CalibrationSceneTest, TappingAlongKeepsTheMedianOffsetInThePreferences)
{
    Platform::MidiInput& midi = Platform::MidiInput::Attach(*engine, { .sequencer = data.Path() / "no-sequencer" });
    Ovo::CalibrationScene::Build(*engine);
    Step();
    Platform::Camera* camera = Platform::UiEvents::Of(*engine).UiCamera();
    ASSERT_NE(camera, nullptr);
    const double start = clock->Now(); // the run starts on the first frame
    for (int i = 0; i < LatencyCalibration::CLICKS; ++i) {
        const double tap = start + LatencyCalibration::ClickTime(i) + 0.035;
        for (int guard = 0; guard < 10000 && clock->Now() < tap - 0.001; ++guard)
            Step(1, 0.001);
        if (GetParam() == TapBy::Touch) {
            engine->GetInput().PointerDown(i + 1, camera->WorldToScreenPoint({ 100, -200, 0 }));
            engine->GetInput().PointerUp(i + 1, camera->WorldToScreenPoint({ 100, -200, 0 }));
        } else {
            midi.Queue().Push(std::array<std::uint8_t, 3> { 0x90, static_cast<std::uint8_t>(60 + i), 90 });
            midi.Queue().Push(std::array<std::uint8_t, 3> { 0x80, static_cast<std::uint8_t>(60 + i), 0 }); // a release taps nothing
        }
        Step(1, 0.001);
    }
    Step(60);
    const float kept = engine->Prefs().GetFloat(Velto::Platform::TimelineSettings::OFFSET_PREFERENCE_KEY, -1000);
    EXPECT_NEAR(kept, 35, 2.5);
    const Platform::GameObject* result = engine->FindObject("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetComponent<Platform::Label>()->text, "Your offset: +" + std::to_string(std::lround(kept)) + " ms");
    EXPECT_EQ(engine->FindObject("Count")->GetComponent<Platform::Label>()->text, "Taps: 16 of 16");
}

class CalibrationScreenTest : public TimelineTest {};

// Every click is shown as well as heard, the taps are counted as they come, and a run with too
// few taps says so, keeps the earlier offset and offers another go.
TEST_F(CalibrationScreenTest, TheClicksPulseTheTapsAreCountedAndTooFewSaySo)
{
    engine->Prefs().SetFloat(Velto::Platform::TimelineSettings::OFFSET_PREFERENCE_KEY, 42);
    Ovo::CalibrationScene::Build(*engine);
    Step();
    Platform::Camera* camera = Platform::UiEvents::Of(*engine).UiCamera();
    ASSERT_NE(camera, nullptr);
    const auto label = [&](const char* name) { return engine->FindObject(name)->GetComponent<Platform::Label>()->text; };
    const Platform::Image* pulse = engine->FindObject("Pulse")->GetComponent<Platform::Image>();
    Platform::GameObject* again = engine->FindObject(Ovo::CalibrationScene::NAME)->Find("Again"); // hidden until the end
    EXPECT_EQ(label("Count"), "Taps: 0 of 16");
    const double start = clock->Now();
    const auto stepTo = [&](double seconds) {
        for (int guard = 0; guard < 100000 && clock->Now() < start + seconds - 1e-9; ++guard)
            Step(1, 0.005);
    };
    const Platform::Color resting = pulse->color;
    for (int i = 0; i < LatencyCalibration::CLICKS; ++i) {
        stepTo(LatencyCalibration::ClickTime(i) + 0.02);
        EXPECT_NE(pulse->color, resting) << "lit at click " << i;
        if (i < 5) {
            engine->GetInput().PointerDown(i + 1, camera->WorldToScreenPoint({ 0, -300, 0 }));
            engine->GetInput().PointerUp(i + 1, camera->WorldToScreenPoint({ 0, -300, 0 }));
        }
        stepTo(LatencyCalibration::ClickTime(i) + LatencyCalibration::INTERVAL / 2 - 0.01);
        EXPECT_EQ(pulse->color, resting) << "dark again between clicks " << i << " and " << i + 1;
        EXPECT_EQ(label("Count"), "Taps: " + std::to_string(std::min(i + 1, 5)) + " of 16");
        EXPECT_FALSE(again->ActiveSelf());
    }
    Step(30);
    EXPECT_EQ(label("Result"),
        "Only 5 of 16 clicks had a tap near them: too few to measure, so your offset is unchanged. "
        "Tap along with every click and try again.");
    EXPECT_FLOAT_EQ(engine->Prefs().GetFloat(Velto::Platform::TimelineSettings::OFFSET_PREFERENCE_KEY, 0), 42);
    EXPECT_TRUE(again->ActiveSelf());
    again->GetComponent<Platform::Button>()->Click();
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_EQ(label("Count"), "Taps: 0 of 16");
}

INSTANTIATE_TEST_SUITE_P(Taps, CalibrationSceneTest, ::testing::Values(TapBy::Touch, TapBy::MidiKeyboard));

} // namespace
} // namespace Velto::Testing
