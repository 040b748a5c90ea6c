// The game's entry point to the achievement engine: inert loading in this game, and the unlock
// and claim paths when definitions are given to the engine directly.

#include "progression/AchievementHelper.h"
#include "tests/support/GameServicesTest.h"

namespace Velto::Pellora {
namespace {

using namespace ::Achievement;

AchievementModel Goal(std::string id, std::string tag, std::vector<AchievementRewardModel> rewards)
{
    AchievementModel record;
    record.ID = std::move(id);
    record.tag = std::move(tag);
    record.listConditions = std::vector<OperatorModel> { { "", "songFinish", "=", 1, false } };
    record.listReward = std::move(rewards);
    return record;
}

class AchievementHelperTest : public Testing::GameServicesTest {
protected:
    AchievementHelper& Helper() { return AchievementHelper::Instance(); }
};

TEST_F(AchievementHelperTest, TheGameLoadsNoDefinitionsAndReportsAreDropped)
{
    StartServices();
    Helper().InitializeWithCSV("ID,initValue,tag\nsongFinish,0,\n", "ID,title\n");
    Helper().LogAchievement("songFinish");
    EXPECT_TRUE(Helper().GetListAchievements().empty());
    EXPECT_TRUE(Helper().AchievementManager().GetAllPropertiesData().empty());
    EXPECT_EQ(Helper().DumpCurrentProperties(), "");
    EXPECT_EQ(Helper().DumpUnlockedAndClaimedAchievements(), "");
}

TEST_F(AchievementHelperTest, UnlockFlagsTheMenuAndClaimPaysOnce)
{
    StartServices();
    ::Achievement::AchievementManager& engineRef = Helper().AchievementManager();
    engineRef.AddAchievementProperty({ "songFinish", 0, 0, "" });
    engineRef.AddAchievement(Goal("firstSong", "", { { "diamond", 15 }, { "life", 2 }, { "trophy", 1 } }));
    engineRef.AddAchievement(Goal("todaySong", "daily", {}));
    ASSERT_EQ(Helper().GetListAchievements(AchievementType::RepeatDaily).size(), 1u);
    ASSERT_EQ(Helper().GetListAchievements(AchievementType::Once).front()->ID, "firstSong");

    engineRef.IncreaseAchievementProperty("songFinish", 1);
    EXPECT_TRUE(GameManager::Instance().SessionData()->needAttentionAchievement);
    EXPECT_TRUE(log.Contains("OnAchievementUnlocked"));
    EXPECT_TRUE(Helper().IsDataChanged());
    Step();
    EXPECT_TRUE(ProfileHelper::Instance().IsUserDataChanged()) << "AchievementDataChanged marks the profile";

    const int diamonds = ProfileHelper::Instance().CurrentDiamond();
    const int lives = ProfileHelper::Instance().CurrentLife();
    const AchievementModel shown = *Helper().GetListAchievements().front(); // the list screen's copy
    int paid = 0;
    auto pay = [&](const AchievementHelper::Rewards& rewards) {
        ++paid;
        AchievementHelper::PayRewards(rewards);
    };
    Helper().ClaimAchievement(shown, pay);
    Helper().ClaimAchievement(shown, pay); // a double tap on a stale copy
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamonds + 15);
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), lives + 2);
    EXPECT_TRUE(engineRef.GetAchievement("firstSong")->Data().isClaimed);

    // Saving the snapshots clears the flag; with nothing to dump no file is written.
    GameManager::Instance().OnAchievementDataChanged();
    EXPECT_FALSE(Helper().IsDataChanged());
    EXPECT_FALSE(DataExists("654gfh324dg"));
}

} // namespace
} // namespace Velto::Pellora
