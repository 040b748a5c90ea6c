// Touch grading, misses, empty taps and the combo, through real presses on the targets.

#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "timeline/game/NoteComboCallback.h"
#include "timeline/game/NoteEffect.h"
#include "tests/timeline/game/TimelineFixture.h"
#include "timeline/game/TimelineLook.h"

#include <random>

namespace Velto::Testing {
namespace {

// Plays short made-up songs, presses lanes at chosen song times and checks the grades, counters,
// combo and judgement word that follow. Each test builds the scene, starts the track, steps to a
// moment, taps, and steps a frame before reading the results. A note's number modulo 4 picks its
// lane, so 60 and 64 share lane 0. GradingTest repeats at several frame rates, while the
// JudgementTest cases cover irregular frames, shared lanes and empty taps.
constexpr double LAUNCH = 0.5; // when the first note of these songs starts; a note travels for a second

struct Timing {
    double frameTime;
    const char* name;
};

class GradingTest : public TimelineTest, public ::testing::WithParamInterface<Timing> {};

// The frame rate changes nothing: the travel follows the song clock, not a count of frames.
TEST_P(GradingTest, ATapIsGradedByHowFarTheNoteHasComeAndAnUntouchedNoteIsMissedAtItsEnd)
{
    // The grade is not simply higher for later taps: it peaks at 0.85 s and falls back to 1 at
    // 0.95 s.
    const struct {
        double after; // seconds after the launch
        int grade;
    } taps[] = { { 0.5, 0 }, { 0.75, 1 }, { 0.85, 2 }, { 0.95, 1 } };
    BuildScene();
    std::vector<SongNote> notes;
    // Launches at 0.3, 0.6, 0.9 and 1.2 s put the taps at 0.8, 1.35, 1.75 and 2.15 s. They have to
    // rise, since the song is only stepped forward.
    for (std::size_t i = 0; i < std::size(taps); ++i)
        notes.push_back({ 0.3 * static_cast<double>(i + 1), 60 + static_cast<int>(i) }); // one lane each
    // Shares lane 0 with the first note, but that one is tapped at 0.8 s, well before this launch.
    // It ends near 2.5 s, after the last tap, so no miss is counted too soon.
    notes.push_back({ 1.5, 64 });                                                        // never touched
    ASSERT_TRUE(timeline->PlayTrack(Song(notes)));
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        const double launch = notes[i].seconds;
        StepToSongTime(launch + taps[i].after, GetParam().frameTime);
        const int perfectBefore = ui->perfect();
        const std::size_t lane = static_cast<std::size_t>(notes[i].number) % 4;
        // Stops the test here if the lane is empty, since the next line reads its first entry.
        ASSERT_EQ(InFlight(lane), 1u) << "tap " << i;
        // Fetched before the tap, because the tap takes the note off the lane's list and its grade
        // is read afterwards.
        const NoteTransition* note = timeline->notes[lane]->transitions[0].Get();
        TapLane(lane);
        Step(1, GetParam().frameTime);
        EXPECT_EQ(note->Evaluate(), taps[i].grade) << "tap " << taps[i].after << " s after the launch";
        EXPECT_EQ(InFlight(lane), 0u);
        EXPECT_EQ(ui->perfect() - perfectBefore, taps[i].grade == 2 ? 1 : 0);
    }
    EXPECT_EQ(timeline->combo(), 4); // every grade, 0 included, is a hit
    EXPECT_EQ(ui->miss(), 0);
    const double untouched = notes.back().seconds;
    // The limit on frames turns a miss that never comes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 100000 && ui->miss() == 0; ++i)
        Step(1, GetParam().frameTime);
    EXPECT_EQ(ui->miss(), 1);
    // The miss is noticed on a frame, so it may come up to one frame after the full second of
    // travel; 1e-6 absorbs rounding.
    EXPECT_NEAR(timeline->SongTime() - untouched, 1.0, GetParam().frameTime + 1e-6);
    EXPECT_EQ(timeline->combo(), 0);
    // The miss clears the running combo but must leave the best one standing.
    EXPECT_EQ(ui->maxCombo(), 4);
}

// The lambda turns each name into the test's suffix; GoogleTest wants these unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FrameRates, GradingTest,
    ::testing::Values(Timing { 1.0 / 60, "At60" }, Timing { 1.0 / 120, "At120" }, Timing { 1.0 / 144, "At144" }),
    [](const auto& info) { return std::string(info.param.name); });

class JudgementTest : public TimelineTest {};

TEST_F(JudgementTest, IrregularFramesDoNotMoveTheGradesOffTheSongClock)
{
    BuildScene();
    std::vector<SongNote> notes;
    // Launches are 0.3 s apart over four lanes, so a lane gets a note every 1.2 s, longer than the
    // one-second travel, and holds one at a time.
    for (int i = 0; i < 8; ++i)
        notes.push_back({ 0.3 + 0.3 * i, 60 + i % 4 });
    ASSERT_TRUE(timeline->PlayTrack(Song(notes)));
    // The fixed seed repeats the same uneven frames on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> frame(0.002, 0.045); // from 500 down to 22 frames a second
    int judged = 0;
    std::vector<bool> tapped(notes.size(), false);
    for (int guard = 0; guard < 10000 && judged < static_cast<int>(notes.size()); ++guard) {
        // Taps a note on the first frame at or past 0.85 s. Frames last at most 45 ms, so the
        // press comes no later than about 0.895 s after the launch.
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (!tapped[i] && timeline->SongTime() >= notes[i].seconds + 0.85) {
                tapped[i] = true;
                ++judged;
                TapLane(static_cast<std::size_t>(notes[i].number) % 4);
                // One press per frame at most; another note that is due waits for the next pass.
                break;
            }
        Step(1, frame(random));
    }
    Step();
    EXPECT_EQ(ui->perfect(), static_cast<int>(notes.size()));
    EXPECT_EQ(ui->miss(), 0);
}

TEST_F(JudgementTest, TwoNotesToOneTargetAreJudgedOldestFirst)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { LAUNCH, 60 }, { LAUNCH + 0.3, 64 } })));
    StepToSongTime(LAUNCH + 0.85);
    ASSERT_EQ(InFlight(0), 2u);
    // Remembered by address, since its index changes from 1 to 0 once the older note is gone.
    const NoteTransition* younger = timeline->notes[0]->transitions[1].Get();
    TapLane(0);
    Step();
    // The older note is 0.85 s along and the younger only 0.55 s, so a perfect shows which of them
    // was judged.
    EXPECT_EQ(ui->perfect(), 1);
    ASSERT_EQ(InFlight(0), 1u);
    EXPECT_EQ(timeline->notes[0]->transitions[0].Get(), younger);
}

TEST_F(JudgementTest, AnEmptyTapBreaksTheComboShowsTheMissButCountsNoMiss)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { LAUNCH, 60 }, { LAUNCH + 0.2, 61 } })));
    StepToSongTime(LAUNCH + 0.85);
    TapLane(0);
    Step();
    TapLane(1);
    Step();
    // The second note is tapped only about 0.65 s after its launch; its grade does not matter,
    // because any hit adds to the combo.
    ASSERT_EQ(timeline->combo(), 2);
    // No note of this song goes to lane 3, so this press finds nothing to judge.
    TapLane(3);
    Step();
    EXPECT_EQ(timeline->combo(), 0);
    EXPECT_EQ(ui->maxCombo(), 2);
    // The miss counter stays at 0 although the word, the effect and the broken combo all show a
    // miss.
    EXPECT_EQ(ui->miss(), 0);
    const Platform::Label* word = timeline->noteComboCallback->displayer();
    EXPECT_EQ(word->text, "Miss");
    EXPECT_EQ(word->color, config.noteEffect.missingColor);
    // The miss effect in the miss colour and the miss shape; fading already, so only its hue is compared.
    const auto square = Ovo::TimelineLook::LoadSprite(*engine, Ovo::TimelineLook::GradeShape(Ovo::Grade::MISS));
    bool missEffect = false;
    // Effects from the two earlier hits may be found as well, so one match in both hue and shape
    // is enough.
    for (NoteEffect* effect : engine->FindObjectsOfType<NoteEffect>()) {
        const Platform::Color color = effect->_Render()->color;
        const Platform::Color miss = config.noteEffect.missingColor;
        missEffect = missEffect || (color.r == miss.r && color.g == miss.g && color.b == miss.b && effect->_Render()->sprite == square);
    }
    EXPECT_TRUE(missEffect);
}

TEST_F(JudgementTest, TheJudgementWordTakesTheGradesWordAndColour)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { LAUNCH, 60 } })));
    StepToSongTime(LAUNCH + 0.85);
    TapLane(0);
    Step();
    const Platform::Label* word = timeline->noteComboCallback->displayer();
    EXPECT_EQ(word->text, "Perfect");
    // The colours are indexed by grade, and 2 is the perfect grade.
    EXPECT_EQ(word->color, config.noteEffect.colorEvaluate[2]);
}

} // namespace
} // namespace Velto::Testing
