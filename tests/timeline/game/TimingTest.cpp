// The timing figures of a song (mean offset, spread, histogram, counts per grade) and the
// player's calibrated latency taken off each tap before it is judged.

#include "platform/engine/TimelineSettings.h"
#include "timeline/game/TimingPanel.h"
#include "tests/timeline/game/TimelineFixture.h"

#include <cmath>

namespace Velto::Testing {
namespace {

using Ovo::TimingStats;

struct Figures {
    std::vector<double> offsets; // ms from the perfect moment, negative early
    double mean;
    double spread;
    std::array<int, TimingStats::BINS> histogram; // 20 ms bins from -80 to +80, the outer ones open
    const char* meanText;
};

TEST(TimingStatsTest, TheFiguresOfAKnownSetOfOffsets)
{
    const Figures cases[] = {
        { {}, 0, 0, {}, "Mean offset: 0 ms" },
        { { 23 }, 23, 0, { 0, 0, 0, 0, 0, 1, 0, 0, 0 }, "Mean offset: +23 ms" },
        { { -10, 10 }, 0, 10, { 0, 0, 0, 0, 1, 1, 0, 0, 0 }, "Mean offset: 0 ms" },
        { { -30, -30, -30, 10 }, -20, std::sqrt(300.0), { 0, 0, 0, 3, 0, 1, 0, 0, 0 }, "Mean offset: -20 ms" },
        // Far off either side counts in the outer bins; -9.9 and +9.9 are both on time.
        { { -500, 9.9, -9.9, 400 }, -25, std::sqrt((475.0 * 475 + 34.9 * 34.9 + 15.1 * 15.1 + 425.0 * 425) / 4), { 1, 0, 0, 0, 2, 0, 0, 0, 1 },
            "Mean offset: -25 ms" },
    };
    for (const Figures& c : cases) {
        TimingStats stats;
        for (const double offset : c.offsets)
            stats.AddHit(offset, Ovo::Grade::GOOD);
        SCOPED_TRACE(c.meanText);
        EXPECT_NEAR(stats.MeanMs(), c.mean, 1e-9);
        EXPECT_NEAR(stats.SpreadMs(), c.spread, 1e-9);
        EXPECT_EQ(stats.Histogram(), c.histogram);
        EXPECT_EQ("Mean offset: " + Velto::Platform::SignedMs(stats.MeanMs()) + " ms", c.meanText);
    }
}

constexpr double LAUNCH = 0.5; // the first note starts here and travels a second
constexpr double FINE = 0.001; // frames of a millisecond, so a tap lands where it is meant to

class TimingPanelTest : public TimelineTest {};

TEST_F(TimingPanelTest, ThePanelShowsTheSongsOffsetsHistogramAndGrades)
{
    BuildScene();
    // Taps 200 ms early (an early), on time, 33 ms late (perfects: the band is 100 ms wide),
    // 74 ms late (a good), and one note left to pass.
    const double offsets[] = { -0.200, 0, 0.033, 0.074 };
    std::vector<SongNote> notes;
    for (int i = 0; i < 5; ++i)
        notes.push_back({ LAUNCH + 0.25 * i, 60 + i % 4 });
    ASSERT_TRUE(timeline->PlayTrack(Song(notes)));
    for (std::size_t i = 0; i < std::size(offsets); ++i) {
        StepToSongTime(notes[i].seconds + 0.85 + offsets[i], FINE);
        TapLane(static_cast<std::size_t>(notes[i].number) % 4);
        Step(1, FINE);
    }
    for (int i = 0; i < 20000 && !ui->gameOverUI->ActiveSelf(); ++i)
        Step(1, 0.01);
    ASSERT_TRUE(ui->gameOverUI->ActiveSelf());
    const auto* panel = ui->gameOverUI->GetComponentInChildren<Ovo::TimingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(timeline->timing.Hits(), 4u);
    EXPECT_NEAR(timeline->timing.MeanMs(), -23.25, 0.2);
    EXPECT_EQ(panel->MeanText(), "Mean offset: -23 ms");
    EXPECT_EQ(panel->SpreadText(), "Spread: ±" + std::to_string(std::lround(timeline->timing.SpreadMs())) + " ms");
    EXPECT_EQ(panel->GradesText(), "Perfect 2   Good 1   Early 1   Miss 1");
    const float full = Ovo::TimingPanel::BAR_HEIGHT;
    EXPECT_EQ(panel->BarHeights(), (std::array<float, TimingStats::BINS> { full, 0, 0, 0, full, 0, full, 0, full }));
}

struct Shift {
    float calibrationMs; // kept in the preferences by the calibration scene
    double tapAfterPerfect;
    int grade;
    double offsetMs; // what the timing panel counts
};

class CalibrationGradingTest : public TimelineTest, public ::testing::WithParamInterface<Shift> {};

// A player whose taps come 60 ms late is graded as on time once that latency is measured.
TEST_P(CalibrationGradingTest, TheStoredOffsetShiftsTheGrading)
{
    engine->Prefs().SetFloat(Velto::Platform::TimelineSettings::OFFSET_PREFERENCE_KEY, GetParam().calibrationMs);
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { LAUNCH, 60 } })));
    StepToSongTime(LAUNCH + 0.85 + GetParam().tapAfterPerfect, FINE);
    const NoteTransition* note = timeline->notes[0]->transitions.at(0).Get();
    TapLane(0);
    Step(1, FINE);
    EXPECT_EQ(note->Evaluate(), GetParam().grade);
    ASSERT_EQ(timeline->timing.Hits(), 1u);
    EXPECT_NEAR(timeline->timing.MeanMs(), GetParam().offsetMs, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CalibrationGradingTest,
    ::testing::Values(Shift { 0, 0.060, Ovo::Grade::GOOD, 60 }, Shift { 60, 0.060, Ovo::Grade::PERFECT, 0 }, Shift { 60, 0, Ovo::Grade::GOOD, -60 },
        Shift { 0, -0.200, Ovo::Grade::EARLY, -200 }, Shift { -200, -0.200, Ovo::Grade::PERFECT, 0 },
        // A latency past the end of the journey: every band, the late good one too, is still
        // there to reach, as the note waits at its target for a tap that comes that late.
        Shift { 250, 0.250, Ovo::Grade::PERFECT, 0 }, Shift { 250, 0.350, Ovo::Grade::GOOD, 100 }, Shift { 290, 0.430, Ovo::Grade::GOOD, 140 }));

// An untouched note is missed when the latest tap meant for it could come: the end of its
// journey, moved by the latency as the taps are.
TEST_F(TimelineTest, TheMissMomentMovesWithTheStoredOffset)
{
    for (const float latencyMs : { 250.0f, 0.0f, -150.0f }) {
        SCOPED_TRACE(latencyMs);
        engine->Prefs().SetFloat(Velto::Platform::TimelineSettings::OFFSET_PREFERENCE_KEY, latencyMs);
        if (!timeline)
            BuildScene();
        const int missed = ui->miss();
        ASSERT_TRUE(timeline->PlayTrack(Song({ { LAUNCH, 60 } })));
        for (int i = 0; i < 100000 && ui->miss() == missed; ++i)
            Step(1, FINE);
        EXPECT_NEAR(timeline->SongTime(), LAUNCH + 1 + latencyMs / 1000, FINE + 1e-6);
    }
}

} // namespace
} // namespace Velto::Testing
