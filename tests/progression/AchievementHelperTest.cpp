// The game's entry point to the achievement engine: the shipped definitions, reports feeding
// them (with their daily twins), progress kept in the profile across a restart, unlocks that
// flag the menu, claims that pay once, and the daily reset.

#include "progression/AchievementDefinitions.h"
#include "progression/AchievementHelper.h"
#include "tests/support/GameServicesTest.h"

namespace Velto::Pellora {
namespace {

using namespace ::Achievement;

class AchievementHelperTest : public Testing::GameServicesTest {
protected:
    AchievementHelper& Helper() { return AchievementHelper::Instance(); }
    // The id must exist, as the result of GetAchievement() is used without a null check. What
    // comes back is a reference, so a test that needs the state from before a change has to copy
    // it.
    const AchievementModel& Record(const std::string& id) { return Helper().AchievementManager().GetAchievement(id)->Data(); }
};

TEST_F(AchievementHelperTest, TheShippedSetLoadsAndReportsCountTowardsItAndItsDailyTwins)
{
    StartServices();
    // A lower bound, so lasting achievements can be added without touching this test; the daily
    // ones are counted exactly.
    EXPECT_GE(Helper().GetListAchievements().size(), 15u);
    const auto daily = Helper().GetListAchievements(AchievementType::RepeatDaily);
    ASSERT_EQ(daily.size(), 4u);
    for (const AchievementModel* record : daily)
        EXPECT_EQ(record->tag, "daily");
    // The two types together make up the whole set, so an achievement of some third type would
    // break this sum.
    EXPECT_EQ(Helper().GetListAchievements(AchievementType::Once).size(), Helper().GetListAchievements().size() - daily.size());

    // One report raises both songFinish and daily.songFinish. It is enough for first_song, and one
    // song of ten puts songs_10 at 0.1.
    Helper().LogAchievement("songFinish");
    EXPECT_TRUE(Record("first_song").isUnlocked);
    EXPECT_TRUE(GameManager::Instance().SessionData()->needAttentionAchievement);
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue("daily.songFinish"), 1);
    EXPECT_NEAR(Helper().GetAchievementProgress("songs_10"), 0.1f, 1e-6f);

    // 200 notes reach the daily goal but not the lasting one, which shows that each is measured
    // against its own target.
    Helper().LogAchievement("totalNoteHit", 200);
    EXPECT_TRUE(Record("daily_notes").isUnlocked) << "the daily twin counts the same report";
    EXPECT_FALSE(Record("notes_500").isUnlocked);

    // Events no achievement uses are dropped without a word.
    log.Clear();
    Helper().LogAchievement("numTurnPlayed");
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Warning, "not-existing property"));
}

TEST_F(AchievementHelperTest, ProgressIsKeptInTheProfileAcrossARestart)
{
    StartServices();
    // Three songs unlock first_song and leave songs_10 part of the way, so the restart has to
    // bring back both a finished and an unfinished goal.
    for (int i = 0; i < 3; ++i)
        Helper().LogAchievement("songFinish");
    Helper().LogAchievement("totalNoteHit", 42);
    Helper().ClaimAchievement(Record("first_song"), &AchievementHelper::PayRewards);
    // The order matters: the achievement values are saved first so that the push of the user data
    // includes them. The Boot() that follows starts again from what was stored.
    GameManager::Instance().SaveAchievementValue();
    ProfileHelper::Instance().PushUserData();

    Boot();
    StartServices();
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue("songFinish"), 3);
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue("totalNoteHit"), 42);
    EXPECT_TRUE(Record("first_song").isUnlocked);
    EXPECT_TRUE(Record("first_song").isClaimed);
    EXPECT_FALSE(Record("songs_10").isUnlocked);
    EXPECT_FALSE(GameManager::Instance().SessionData()->needAttentionAchievement) << "a restored unlock is not announced again";
}

TEST_F(AchievementHelperTest, ClaimPaysOnceEvenFromAStaleCopy)
{
    StartServices();
    Helper().LogAchievement("songFinish");
    // One frame passes between the report and the check, enough for the change to reach the
    // profile.
    Step();
    EXPECT_TRUE(ProfileHelper::Instance().IsUserDataChanged()) << "AchievementDataChanged marks the profile";

    const int diamonds = ProfileHelper::Instance().CurrentDiamond();
    // Taken by value on purpose: its isClaimed stays false after the first claim. The second call
    // passes the same unclaimed record, so ClaimAchievement() can refuse it only by looking at the
    // state the manager holds.
    const AchievementModel shown = Record("first_song"); // the list screen's copy
    int paid = 0;
    // Counts the calls and still pays for real, so a second payment would show both in paid and as
    // 10 diamonds instead of 5.
    auto pay = [&](const AchievementHelper::Rewards& rewards) {
        ++paid;
        AchievementHelper::PayRewards(rewards);
    };
    Helper().ClaimAchievement(shown, pay);
    Helper().ClaimAchievement(shown, pay); // a double tap
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamonds + 5);

    // Saving the snapshots clears the flag and writes them.
    GameManager::Instance().OnAchievementDataChanged();
    EXPECT_FALSE(Helper().IsDataChanged());
    // The two x marks are the unlocked and claimed flags, both set by now; a flag that is off is
    // left blank.
    EXPECT_NE(ReadData("k5h46kj56").find("first_song,x,x"), std::string::npos);
}

TEST_F(AchievementHelperTest, RewardsOfEveryKindArePaidAndOthersIgnored)
{
    StartServices();
    // The balances are read first and only the differences checked, so the test does not depend on
    // what a new profile starts with.
    const int diamonds = ProfileHelper::Instance().CurrentDiamond();
    const int lives = ProfileHelper::Instance().CurrentLife();
    // PayRewards() has no payment for a trophy; the entry must leave both balances alone.
    AchievementHelper::PayRewards({ { "diamond", 15 }, { "life", 2 }, { "trophy", 1 } });
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamonds + 15);
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), lives + 2);
}

TEST_F(AchievementHelperTest, TheDailyResetClearsOnlyTheDailyGoals)
{
    StartServices();
    // The same single report unlocks the daily and the lasting goal, so after the reset the tag
    // alone accounts for the difference between them.
    Helper().LogAchievement("turn3Stars");
    ASSERT_TRUE(Record("daily_3stars").isUnlocked);
    ASSERT_TRUE(Record("turn_3stars").isUnlocked);
    Helper().ResetAchievementsWithTag("daily");
    EXPECT_FALSE(Record("daily_3stars").isUnlocked);
    // The counter has to go back along with the goal: left at 1, it would already meet the
    // condition again.
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue("daily.turn3Stars"), 0);
    EXPECT_TRUE(Record("turn_3stars").isUnlocked);
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue("turn3Stars"), 1);
}

TEST_F(AchievementHelperTest, DailyGoalsStartAgainOnTheFirstStartOfANewDay)
{
    StartServices();
    Helper().LogAchievement("turn3Stars");
    // Stored before the first restart, so both later starts find the unlocked goal and have to
    // decide by the date whether to keep it.
    GameManager::Instance().SaveAchievementValue();
    ProfileHelper::Instance().PushUserData();

    // Half an hour after midnight UTC is the same local day in every zone the world uses.
    Sleep(1800);
    Boot();
    StartServices();
    EXPECT_TRUE(Record("daily_3stars").isUnlocked);
    // 86400 seconds is one full day, so the next start falls on a new date. The goal is looked at
    // only after Boot() and StartServices() have run again.
    Sleep(86400);
    Boot();
    StartServices();
    EXPECT_FALSE(Record("daily_3stars").isUnlocked);
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue("daily.turn3Stars"), 0);
    EXPECT_TRUE(Record("turn_3stars").isUnlocked) << "lasting goals keep their progress";
}

TEST(AchievementDefinitionsTest, DamagedRowsAreSkippedAndTheRestRead)
{
    // Of six rows, good and empty survive. A doubled quote inside a quoted field is one quote, so
    // the first conditions read [["songFinish",">",2],["totalMiss","<",3]]. A lone ] is an empty
    // list, x is true and blank is false. The broken row's conditions are cut off, short has three
    // fields, and 1e40 and -1e300 are beyond float and int alike. The empty row ends before its
    // tag and is still accepted.
    const auto achievements = ReadAchievementDefinitions(
        "ID,title,description,conditions,rewards,ishidden,isactive,isunlocked,isclaimed,tag\n"
        "good,t,d,\"[[\"\"songFinish\"\",\"\">\"\",2],[\"\"totalMiss\"\",\"\"<\"\",3]]\",\"[[5,\"\"diamond\"\"]]\",x,x,,,daily\n"
        "broken,t,d,\"[[\"\"songFinish\"\"\",\"]\",,,,,\n"
        "short,t,d\n"
        "empty,t,d,],],,,x,x\n"
        "huge target,t,d,\"[[\"\"songFinish\"\",\"\">\"\",1e40]]\",],,,,,\n"
        "huge reward,t,d,],\"[[-1e300,\"\"diamond\"\"]]\",,,,,\n");
    ASSERT_EQ(achievements.size(), 2u);
    const AchievementModel& good = achievements[0];
    // An optional, so it is checked with ASSERT before the lines below look inside it.
    ASSERT_TRUE(good.listConditions.has_value());
    ASSERT_EQ(good.listConditions->size(), 2u);
    EXPECT_EQ((*good.listConditions)[0].expressionString, ">");
    EXPECT_EQ((*good.listConditions)[1].targetValue, 3);
    ASSERT_EQ(good.listReward.size(), 1u);
    // A reward is written with its amount first and its type second, as in [5,"diamond"].
    EXPECT_EQ(good.listReward[0].type, "diamond");
    EXPECT_EQ(good.listReward[0].value, 5);
    EXPECT_TRUE(good.isHidden);
    EXPECT_EQ(good.tag, "daily");
    EXPECT_TRUE(achievements[1].listConditions->empty());
    EXPECT_TRUE(achievements[1].isUnlocked && achievements[1].isClaimed);

    // The bad row has a start value that is no number and the last row has no ID; both are
    // dropped. The initValue column becomes currentValue.
    const auto properties = ReadPropertyDefinitions("ID,initValue,tag\nsongFinish,0,\ndaily.songFinish,2,daily\nbad,x,\n,1,\n");
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[1].currentValue, 2);
    EXPECT_EQ(properties[1].tag, "daily");
}

TEST(AchievementDefinitionsTest, SnapshotsRoundTrip)
{
    // A zero value must come back as an entry too, not vanish, and the dot in an ID must survive
    // the text form.
    const std::vector<PropertySnapshot> values { { "songFinish", 7 }, { "daily.songFinish", 0 } };
    const auto read = ReadPropertySnapshot(WritePropertySnapshot(values));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].ID, "songFinish");
    EXPECT_EQ(read[0].value, 7);
    // The flags are unlocked, then claimed. An achievement with neither still gets its entry, and
    // entries are checked by position, so their order has to be kept.
    const auto states = ReadAchievementStateSnapshot(
        WriteAchievementStateSnapshot({ { "a", true, false }, { "b", true, true }, { "c", false, false } }));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0].unlocked && !states[0].claimed);
    EXPECT_TRUE(states[1].claimed);
    EXPECT_FALSE(states[2].unlocked);
}

} // namespace
} // namespace Velto::Pellora
