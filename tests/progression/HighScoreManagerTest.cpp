// Best results and totals on a real loaded profile: the recording rule of a finished run, the
// totals' clamping, and when UserPlayRecordChanged goes out.

#include "progression/HighScoreManager.h"
#include "tests/support/GameServicesTest.h"

namespace Velto::Pellora {
namespace {

using Utils::MessageBus::Message;
using Utils::MessageBus::MessageBusType;

// Records results on a started profile and counts the announcements that follow. A changed star or
// crown total puts UserPlayRecordChanged on the bus, and it reaches the listener only when frames
// are stepped. Tests that count therefore listen first, change results, step, and then read the
// count. One test runs before the profile is loaded, and one starts from a stored file with
// out-of-range values.
class RecordListener final : public Platform::Component {
public:
    void OnChanged(const Message&) { ++count; }
    int count { 0 };
};

class HighScoreManagerTest : public Testing::GameServicesTest {
protected:
    HighScoreManager& Scores() { return HighScoreManager::Instance(); }

    // The listener is a component of an engine object, so the test holds just a reference to it.
    // Both callers start the services before they listen.
    RecordListener& Listen()
    {
        RecordListener& listener = engine->CreateObject("menu").AddComponent<RecordListener>();
        Utils::MessageBus::MessageBus::Instance().Subscribe(MessageBusType::UserPlayRecordChanged, { listener, &RecordListener::OnChanged });
        return listener;
    }
};

TEST_F(HighScoreManagerTest, BeforeTheProfileLoadsQueriesAnswerNothing)
{
    EXPECT_EQ(Scores().GetHighScore("little_star", ScoreType::Score), 0);
    // Without a profile there is no list to write to, so the update is refused with false.
    EXPECT_FALSE(Scores().UpdateHighScore("little_star", 10, ScoreType::Score));
    Scores().Initialize();
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Warning, "Could not initialize high-score manager if player profile has not been initialized first"));
    EXPECT_EQ(Scores().TotalStars(), 0);
}

TEST_F(HighScoreManagerTest, FinishedRunRecordsStarsAndCrownsOnlyWithANewBestScore)
{
    StartServices();
    RecordListener& listener = Listen();

    EXPECT_TRUE(Scores().RecordFinishedRun("little_star", 0, 0, 0)) << "a song's first result counts even with 0";
    // The first result adds the song's entry; later results for the same name update it, so the
    // list does not grow.
    EXPECT_EQ(Scores().GetCurrentHighScoreList()->size(), 1u);

    // 150 beats 0, so stars go from 0 to 3 and crowns from 0 to 1.
    EXPECT_TRUE(Scores().RecordFinishedRun("little_star", 150, 3, 1));
    EXPECT_EQ(Scores().GetHighScore("little_star", ScoreType::Star), 3);
    EXPECT_EQ(Scores().GetHighScore("little_star", ScoreType::Crown), 1);

    // The same score again: nothing is recorded, not even the better crowns.
    EXPECT_FALSE(Scores().RecordFinishedRun("little_star", 150, 3, 3));
    EXPECT_EQ(Scores().GetHighScore("little_star", ScoreType::Crown), 1);

    // A better score with fewer stars keeps the star record.
    EXPECT_TRUE(Scores().RecordFinishedRun("little_star", 200, 2, 0));
    EXPECT_EQ(Scores().GetHighScore("little_star", ScoreType::Score), 200);
    EXPECT_EQ(Scores().GetHighScore("little_star", ScoreType::Star), 3);

    // Keys are exact: another case is another song.
    Scores().RecordFinishedRun("Little_Star", 10, 1, 0);
    EXPECT_EQ(Scores().GetCurrentHighScoreList()->size(), 2u);
    // 3 stars of little_star plus 1 of Little_Star.
    EXPECT_EQ(Scores().TotalStars(), 4);
    // A score type outside the enum answers 0.
    EXPECT_EQ(Scores().GetHighScore("little_star", static_cast<ScoreType>(7)), 0);

    // Two frames: one delivers the messages, the other lets anything their handlers announce in
    // turn arrive too.
    Step(2);
    // One announcement per change of the totals: stars+crowns of the 150 run, the new song's star.
    EXPECT_EQ(listener.count, 3);
    EXPECT_EQ(ProfileHelper::Instance().TotalStars(), 4);
}

TEST_F(HighScoreManagerTest, TotalsClampStarsPerSongAndSumCrownsAsStored)
{
    WriteData("sne635", R"({"life":20,"listHighscore":[
        {"highestScore":9,"highestStar":3,"highestCrown":2,"itemName":"a"},
        {"highestScore":9,"highestStar":5,"highestCrown":0,"itemName":"b"},
        {"highestScore":9,"highestStar":-4,"highestCrown":2147483647,"itemName":"c"},
        {"highestScore":9,"highestStar":1,"highestCrown":5,"itemName":"d"}]})");
    StartServices();
    // Each song counts from 0 to 3 stars: 3, 5 cut to 3, -4 raised to 0, and 1 make 7.
    EXPECT_EQ(Scores().TotalStars(), 7);
    // Crowns have no limit per song: 2 + 0 + 2147483647 + 5 is 7 past the largest 32-bit value,
    // and wrapping round would give a negative total.
    EXPECT_EQ(Scores().TotalCrowns(), 2147483647) << "a sum past the 32-bit range stops at its end";
}

TEST_F(HighScoreManagerTest, ScoreValuesNeverAnnounceButStarsDo)
{
    StartServices();
    RecordListener& listener = Listen();
    // Creates the song's entry, which front() below relies on.
    Scores().UpdateHighScore("minuet_in_g", 500, ScoreType::Score);
    // Refers to the entry inside the list itself, so no song is added while it is in use.
    ScoreItemModel& item = Scores().GetCurrentHighScoreList()->front();
    Scores().SetScore(item, ScoreType::Score, 900);
    Step(2);
    EXPECT_EQ(listener.count, 0);
    // Stars go from 0 to 2 and change the total, which a score value never does.
    Scores().SetScore(item, ScoreType::Star, 2);
    Step(2);
    EXPECT_EQ(listener.count, 1) << "its own handler refreshes again, finds no change, stays quiet";
    EXPECT_EQ(Scores().GetScore(item, ScoreType::Score), 900);
}

} // namespace
} // namespace Velto::Pellora
