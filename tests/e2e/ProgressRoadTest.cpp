// A player's road through the screens of progress, in the headless harness with the song server
// and real files: from the song list a catalog song is played to its first star and lost, the
// result keeps the best score and unlocks the next song by stars, an achievement is claimed,
// another song is bought with diamonds, lives run out and are bought, and after a restart all
// of it is still there.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "progression/AchievementHelper.h"
#include "tests/e2e/GameRoad.h"
#include "tilegame/play/Counter.h"
#include "tilegame/screens/menus/MessageBoxController.h"
#include "tilegame/screens/progress/AchievementListSceneController.h"
#include "tilegame/screens/progress/LivesPopUpController.h"
#include "tilegame/screens/progress/ResultSceneController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

class ProgressRoadTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start()
    {
        road.StartGame();
        road.ServeTheCatalog();
    }

    void Open(Scenes screen)
    {
        SceneManager::Instance().OpenScene(screen, {}, SceneChange::Instant);
        road.Harness().Step(30);
    }
    Platform::GameObject* Root(Scenes scene) { return road.Kit().SceneRoot(GetName(scene)); }
    SongListView& List() { return *Root(Scenes::SongList)->GetComponentInChildren<SongListView>(); }

    // The row of the song, scrolled into view.
    SongItemView& Row(const std::string& storeID) { return road.SongRow(List(), storeID); }
    void Tap(Platform::GameObject& object) { road.TapButton(*object.GetComponent<Platform::Button>()); }

    bool PopupOpen(Scenes popup)
    {
        const std::vector<std::string> open = road.Kit().OpenPopups();
        return std::find(open.begin(), open.end(), GetName(popup)) != open.end();
    }

    // Taps notes until the run has its first star, then lets the next note go by, and declines
    // the continue.
    void PlayToAStarAndLose()
    {
        ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
        road.TapStartTile();
        for (int i = 0; i < 400 && Counter::GetQuantity(Counter::KeyStar) < 1; ++i) {
            ASSERT_TRUE(road.StepUntil(
                [&] {
                    NoteSimple* next = road.Notes()->GetLastNoteCanTouch();
                    return next && next->GetTransform().LocalPosition().y < road.Notes()->ScreenBottomInTrack() + 700;
                },
                600));
            road.TapNextNote();
        }
        ASSERT_GE(Counter::GetQuantity(Counter::KeyStar), 1);
        ASSERT_TRUE(road.StepUntil([&] { return PopupOpen(Scenes::ContinuePopup) || road.Kit().CurrentScreen() == "ResultUI"; }, 1800));
        if (PopupOpen(Scenes::ContinuePopup))
            road.TapButton(*Root(Scenes::ContinuePopup)->Find("Box/Finish")->GetComponent<Platform::Button>());
        ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 60));
    }

    GameRoad road;
};

TEST_F(ProgressRoadTest, PlayUnlockClaimBuyRunOutAndKeepItAllAcrossARestart)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    HighScoreManager& scores = HighScoreManager::Instance();
    // A player with two stars from the first song and a purse of diamonds.
    scores.UpdateHighScore("twinkle-twinkle", 40, ScoreType::Score);
    scores.UpdateHighScore("twinkle-twinkle", 2, ScoreType::Star);
    profile.SetCurrentDiamond(60);

    Open(Scenes::SongList);
    EXPECT_TRUE(Row("brahms-lullaby").lockedGroup->ActiveSelf()) << "three stars unlock it";
    Tap(Row("ode-to-joy").GetGameObject());
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "MainGame"; }, 60));
    PlayToAStarAndLose();

    // The result: the score counted up and kept as the best, one star, and the unlock.
    auto* result = dynamic_cast<ResultSceneController*>(road.Kit().Controller("ResultUI"));
    ASSERT_NE(result, nullptr);
    const int score = result->score;
    EXPECT_GT(score, 0);
    ASSERT_TRUE(road.StepUntil([&] { return result->lbScore->text == std::to_string(score); }, 120));
    EXPECT_EQ(scores.GetHighScore("ode-to-joy", ScoreType::Score), score);
    EXPECT_EQ(scores.GetHighScore("ode-to-joy", ScoreType::Star), result->star);
    ASSERT_TRUE(road.StepUntil([&] { return PopupOpen(Scenes::SongUnlockedPopup); }, 300));
    auto* unlocked = dynamic_cast<UnlockSongPopupController*>(road.Kit().Controller("SongUnlockedPopup"));
    ASSERT_NE(unlocked, nullptr);
    ASSERT_FALSE(unlocked->newSongs.newlyUnlockedSongs.empty());
    EXPECT_EQ(unlocked->newSongs.newlyUnlockedSongs.front().storeID, "brahms-lullaby");
    ASSERT_TRUE(road.StepUntil([&] { return unlocked->buttonClose->ActiveSelf(); }, 300));
    Tap(*unlocked->buttonClose.Get());
    EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup));

    // The first finished song unlocked an achievement: claimed on its list.
    ASSERT_TRUE(AchievementHelper::Instance().AchievementManager().GetAchievement("first_song")->Data().isUnlocked);
    Open(Scenes::AchievementListUI);
    auto* achievements = dynamic_cast<AchievementListSceneController*>(road.Kit().Controller("AchievementListUI"));
    Tap(achievements->tabs[1]->GetGameObject());
    road.Harness().Step(2);
    Platform::GameObject* card = achievements->views[1]->list->RowShowing(0);
    ASSERT_NE(card, nullptr);
    AchievementItemView& first = *card->GetComponent<AchievementItemView>();
    ASSERT_EQ(first.achievementID, "first_song");
    const int diamondsBeforeClaim = profile.CurrentDiamond();
    Tap(first.btnClaim->GetGameObject());
    EXPECT_EQ(profile.CurrentDiamond(), diamondsBeforeClaim + 5);

    // Another song bought with diamonds; the unlocked one now plays.
    Open(Scenes::SongList);
    EXPECT_FALSE(Row("brahms-lullaby").lockedGroup->ActiveSelf());
    SongItemView& auld = Row("auld-lang-syne");
    ASSERT_TRUE(auld.lockedGroup->ActiveSelf());
    const int diamondsBeforeBuy = profile.CurrentDiamond();
    Tap(*auld.lockedGroup->Find("Buy"));
    ASSERT_TRUE(PopupOpen(Scenes::MessageBoxPopup)) << "asked before spending";
    EXPECT_EQ(profile.CurrentDiamond(), diamondsBeforeBuy);
    Tap(Root(Scenes::MessageBoxPopup)->GetComponentInChildren<MessageBoxController>()->btnNo->GetGameObject());
    EXPECT_EQ(profile.CurrentDiamond(), diamondsBeforeBuy - auld.Model().pricePrimary);
    EXPECT_FALSE(auld.lockedGroup->ActiveSelf());

    // Out of lives: a tap on a song offers lives, and five are bought.
    profile.SetCurrentLife(0);
    Tap(Row("brahms-lullaby").GetGameObject());
    ASSERT_TRUE(PopupOpen(Scenes::LivesPopup));
    EXPECT_EQ(road.Kit().CurrentScreen(), "SongList");
    auto* lives = dynamic_cast<LivesPopUpController*>(road.Kit().Controller("LivesPopup"));
    const int diamondsBeforeLives = profile.CurrentDiamond();
    Tap(lives->listLivesExchangeItem[0]->GetGameObject());
    EXPECT_EQ(profile.CurrentLife(), 5);
    EXPECT_EQ(profile.CurrentDiamond(), diamondsBeforeLives - 25);
    const int diamondsAtEnd = profile.CurrentDiamond();

    // After a restart everything is as it was left.
    road.Restart(); // the services are new ones from here on
    Start();
    EXPECT_EQ(HighScoreManager::Instance().GetHighScore("ode-to-joy", ScoreType::Score), score);
    EXPECT_EQ(HighScoreManager::Instance().TotalStars(), 3);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamondsAtEnd);
    EXPECT_GE(ProfileHelper::Instance().CurrentLife(), 5);
    const auto& first_song = AchievementHelper::Instance().AchievementManager().GetAchievement("first_song")->Data();
    EXPECT_TRUE(first_song.isUnlocked && first_song.isClaimed);
    Open(Scenes::SongList);
    EXPECT_FALSE(Row("brahms-lullaby").lockedGroup->ActiveSelf());
    EXPECT_FALSE(Row("auld-lang-syne").lockedGroup->ActiveSelf());
    int lit = 0;
    for (const auto& mark : Row("ode-to-joy").starImages)
        lit += mark->IsOn();
    EXPECT_EQ(lit, HighScoreManager::Instance().GetHighScore("ode-to-joy", ScoreType::Star));
}

} // namespace
} // namespace Velto::Testing
