// A catalog song learnt counts towards the shipped achievements: at once when the tile game's
// achievements are loaded, else from the preferences once they are, and only once.

#include "learn/screens/LearnAchievements.h"
#include "progression/AchievementHelper.h"
#include "tests/support/GameServicesTest.h"

namespace Velto::Learn {
namespace {

class LearnAchievementsTest : public Testing::GameServicesTest {
protected:
    Pellora::AchievementHelper& Helper() { return Pellora::AchievementHelper::Instance(); }
    bool Unlocked(const std::string& id) { return Helper().AchievementManager().GetAchievement(id)->Data().isUnlocked; }
};

TEST_F(LearnAchievementsTest, ASongLearntBeforeTheAchievementsLoadCountsOnceTheyHave)
{
    CountLearnedSong(*engine); // from the hub, the tile game not yet started
    EXPECT_EQ(engine->Prefs().GetInt(PREF_PENDING_LEARNED_SONGS), 1);
    StartServices();
    FlushLearnedSongs(*engine);
    EXPECT_TRUE(Unlocked("learn_1"));
    EXPECT_FALSE(Unlocked("learn_3"));
    EXPECT_EQ(engine->Prefs().GetInt(PREF_PENDING_LEARNED_SONGS), 0);
    FlushLearnedSongs(*engine);
    CountLearnedSong(*engine);
    CountLearnedSong(*engine);
    EXPECT_EQ(Helper().AchievementManager().GetPropertyValue(SONG_LEARNED_PROPERTY), 3) << "each song once, the wait counted once";
    EXPECT_TRUE(Unlocked("learn_3"));
}

} // namespace
} // namespace Velto::Learn
