// A whole shipped song in the headless harness, played by touching each target as its notes
// arrive: at the perfect moment every note is perfect; 80 ms late every note is good.

#include "platform/engine/Camera.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/host/Harness.h"
#include "platform/ui/UiEvents.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Note.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/TimingPanel.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace Velto::Testing {
namespace {

constexpr const char* SONG = "Can-Can";

struct Pass {
    double late; // seconds after the middle of the perfect zone
    int grade;
    const char* name;
};

class WholeSongTest : public ::testing::TestWithParam<Pass> {
protected:
    void SetUp() override
    {
        Platform::HarnessOptions options;
        options.assetsPath = PELLORA_ASSETS_DIR;
        options.renderer = false; // touches go through the UI camera; nothing needs drawing
        options.setup = [](Platform::Engine& engine) { Ovo::TimelineScene::Register(engine, SONG); };
        harness = std::make_unique<Platform::Harness>(options);
        harness->LoadScene(Ovo::TimelineScene::NAME);
        harness->Step();
    }

    std::unique_ptr<Platform::Harness> harness;
};

TEST_P(WholeSongTest, TouchingEveryTargetAsItsNotesArriveGradesEveryNote)
{
    Ovo::Timeline* timeline = Ovo::Timeline::instance();
    UI* ui = UI::instance();
    ASSERT_TRUE(timeline && ui);
    ASSERT_TRUE(timeline->IsPlaying()) << timeline->LastError();
    const double duration = GameConfig::instance()->noteTransition.movingDuration;
    const double after = duration * 0.85 + GetParam().late;
    Platform::Camera* camera = Platform::UiEvents::Of(harness->GetEngine()).UiCamera();
    ASSERT_NE(camera, nullptr);

    const std::size_t lanes = timeline->notes.size();
    std::vector<std::deque<double>> taps(lanes); // when to touch each lane, oldest first
    std::vector<std::size_t> known(lanes, 0);    // notes of the lane scheduled and not yet touched
    int finger = 0;
    int touched = 0;
    int otherGrades = 0; // touches whose note stood at another grade than the pass expects
    const int frames = static_cast<int>((timeline->clipLength + duration + 2) * 60);
    for (int frame = 0; frame < frames; ++frame) {
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const auto& flying = timeline->notes[lane]->transitions;
            ASSERT_GE(flying.size(), known[lane]) << "a note left lane " << lane << " untouched";
            for (std::size_t i = known[lane]; i < flying.size(); ++i)
                taps[lane].push_back(flying[i]->LaunchTime() + after);
            known[lane] = flying.size();
            // One touch per lane and frame: notes of one chord that share a lane arrive together.
            if (!taps[lane].empty() && timeline->ClockNow() >= taps[lane].front()) {
                taps[lane].pop_front();
                // The grade the touch is judged by: the note does not move again before it lands.
                otherGrades += flying.front()->Evaluate() == GetParam().grade ? 0 : 1;
                --known[lane];
                ++touched;
                harness->Tap(camera->WorldToScreenPoint(timeline->notes[lane]->GetTransform().Position()), ++finger);
            }
        }
        harness->Step();
    }
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_TRUE(ui->gameOverUI->ActiveSelf());
    const int launched = timeline->LaunchedCount();
    EXPECT_GT(launched, 100);
    EXPECT_EQ(touched, launched);
    EXPECT_EQ(otherGrades, 0);
    EXPECT_EQ(ui->miss(), 0);
    EXPECT_EQ(timeline->combo(), launched);
    EXPECT_EQ(ui->combo(), launched);
    EXPECT_EQ(ui->perfect(), GetParam().grade == 2 ? launched : 0);

    // The timing panel: every touch lands within a frame after its planned moment.
    const Ovo::TimingStats& timing = timeline->timing;
    EXPECT_EQ(timing.CountOf(GetParam().grade), launched);
    EXPECT_NEAR(timing.MeanMs(), GetParam().late * 1000 + 500.0 / 60, 500.0 / 60);
    EXPECT_LT(timing.SpreadMs(), 1000.0 / 60);
    const auto* panel = ui->gameOverUI->GetComponentInChildren<Ovo::TimingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->MeanText(), "Mean offset: " + Velto::Platform::SignedMs(timing.MeanMs()) + " ms");
    EXPECT_NE(panel->GradesText().find(std::to_string(launched)), std::string::npos) << panel->GradesText();
}

INSTANTIATE_TEST_SUITE_P(Timing, WholeSongTest, ::testing::Values(Pass { 0.0, 2, "AtThePerfectMoment" }, Pass { 0.080, 1, "EightyMillisecondsLate" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velto::Testing
