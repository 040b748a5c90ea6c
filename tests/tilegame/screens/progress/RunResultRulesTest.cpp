// The rules of a finished run on their own: the tally's stars and crowns, a scoreless run's
// life given back, the best result kept, and the achievements a run feeds.

#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "tests/tilegame/screens/progress/ScreensFixture.h"
#include "tilegame/screens/progress/RunResultRules.h"

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

// These tests call RunMarks::FromTally and RecordRun directly and open no scene, so a failure here
// points at the rules and not at the result screen. FromTally turns a score and a tally into
// marks; RecordRun then changes the bests, the lives and the achievement counters that are read
// back.
class RunResultRulesTest : public ScreensTest {
protected:
    static int Property(const char* id) { return AchievementHelper::Instance().AchievementManager().GetPropertyValue(id); }
};

TEST_F(RunResultRulesTest, TheTallysFirstThreeAreStarsAndTheRestCrowns)
{
    // Stars fill up first and stop at three: a tally of 5 is 3 stars and 5 - 3 = 2 crowns. A
    // negative tally counts as none.
    const struct {
        int tally, stars, crowns;
    } cases[] = { { -1, 0, 0 }, { 0, 0, 0 }, { 2, 2, 0 }, { 3, 3, 0 }, { 5, 3, 2 }, { 6, 3, 3 } };
    for (const auto& c : cases) {
        const RunMarks marks = RunMarks::FromTally(120, c.tally);
        EXPECT_EQ(marks.score, 120);
        EXPECT_EQ(marks.stars, c.stars) << c.tally;
        EXPECT_EQ(marks.crowns, c.crowns) << c.tally;
    }
}

TEST_F(RunResultRulesTest, AScorelessRunGivesItsLifeBackAndAScoringOneDoesNot)
{
    SetWallet(4, 0);
    RecordRun(RunMarks::FromTally(0, 0), "song-1");
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), 5);
    // Still no stars, but a score of 10: the score and not the tally decides whether the life
    // comes back, so the count stays at 5.
    RecordRun(RunMarks::FromTally(10, 0), "song-1");
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), 5);
}

TEST_F(RunResultRulesTest, ARunBelowTheBestKeepsTheBestAndItsStarsButCountsTheRunsOwnMarks)
{
    HighScoreManager& scores = HighScoreManager::Instance();
    scores.UpdateHighScore("song-1", 500, ScoreType::Score);
    scores.UpdateHighScore("song-1", 1, ScoreType::Star);
    // Every mark possible (3 stars and 3 crowns) but 300 points against 500, so the run loses on
    // score alone.
    const RecordedRun recorded = RecordRun(RunMarks::FromTally(300, 6), "song-1");
    EXPECT_FALSE(recorded.newBest);
    // The totals before and after are what unlocking songs depends on; equal totals mean that no
    // song can be opened by this run.
    EXPECT_EQ(recorded.starsBefore, recorded.starsAfter);
    EXPECT_EQ(scores.GetHighScore("song-1", ScoreType::Score), 500);
    EXPECT_EQ(scores.GetHighScore("song-1", ScoreType::Star), 1);
    EXPECT_EQ(scores.GetHighScore("song-1", ScoreType::Crown), 0);
    // A tally of 6 feeds the three-star and the six-mark counter alike, but only those of the run;
    // the song's counters wait for a new best.
    EXPECT_EQ(Property("turn3Stars"), 1);
    EXPECT_EQ(Property("turn6Stars"), 1);
    EXPECT_EQ(Property("song3Stars"), 0);
    EXPECT_EQ(Property("song6Stars"), 0);
}

TEST_F(RunResultRulesTest, ANewBestRecordsTheMarksAndFeedsTheSongsAchievements)
{
    HighScoreManager& scores = HighScoreManager::Instance();
    scores.UpdateHighScore("song-1", 100, ScoreType::Score);
    scores.UpdateHighScore("song-1", 1, ScoreType::Star);
    const RecordedRun recorded = RecordRun(RunMarks::FromTally(900, 6), "song-1");
    EXPECT_TRUE(recorded.newBest);
    // The song had one star and now has three, so the total grows by the difference of 2 and not
    // by 3.
    EXPECT_EQ(recorded.starsAfter - recorded.starsBefore, 2);
    EXPECT_EQ(scores.GetHighScore("song-1", ScoreType::Score), 900);
    EXPECT_EQ(scores.GetHighScore("song-1", ScoreType::Star), 3);
    EXPECT_EQ(scores.GetHighScore("song-1", ScoreType::Crown), 3);
    EXPECT_EQ(Property("song3Stars"), 1);
    EXPECT_EQ(Property("song6Stars"), 1);
    EXPECT_EQ(Property("turn3Stars"), 1);
    EXPECT_EQ(Property("turn6Stars"), 1);

    // Three stars again on a new best: the song's marks are already there, so only the run counts.
    RecordRun(RunMarks::FromTally(950, 3), "song-1");
    EXPECT_EQ(Property("song3Stars"), 1);
    // The run's counter goes up on each run with three stars, so the second one makes it 2.
    EXPECT_EQ(Property("turn3Stars"), 2);
}

} // namespace
} // namespace Velto::Testing
