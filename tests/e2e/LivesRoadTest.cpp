// Every way a new player can start a run costs one life, and a lost run that scored keeps it
// spent: from the song list right after a download and the daily reward, from a home row, from
// home's Last played, from the result's Play again and from a song the unlock pop-up offers.
// A run lost before its first note scores 0 and gives its life back, as the result screen
// rules. The headless harness with the song server and real files, a new player's data each time.

#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollList.h"
#include "tests/e2e/GameRoad.h"
#include "tilegame/play/Counter.h"
#include "tilegame/screens/menus/DailyRewardPopUp.h"
#include "tilegame/screens/menus/HomeSceneController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

enum class Way { SongListAfterDownloadAndDailyReward, HomeRow, HomeLastPlayed, ResultPlayAgain, UnlockPopUp };

struct WayCase {
    const char* name;
    Way way;
};

class LivesRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        road.StartGame();
        road.ServeTheCatalog();
        // A song with no shipped tiles, so it is downloaded, bought so it plays at once.
        ProfileHelper::Instance().ListBoughtSongs()->push_back("auld-lang-syne");
    }

    void Open(Scenes screen)
    {
        SceneManager::Instance().OpenScene(screen, {}, SceneChange::Instant);
        road.Harness().Step(30);
    }
    Platform::GameObject* Root(Scenes scene) { return road.Kit().SceneRoot(GetName(scene)); }
    bool PopupOpen(Scenes popup)
    {
        const std::vector<std::string> open = road.Kit().OpenPopups();
        return std::find(open.begin(), open.end(), GetName(popup)) != open.end();
    }
    void Tap(const Platform::GameObject& object) { road.TapButton(*object.GetComponent<Platform::Button>()); }
    int Lives() { return ProfileHelper::Instance().CurrentLife(); }

    SongItemView& ListRow(const std::string& storeID)
    {
        return road.SongRow(*Root(Scenes::SongList)->GetComponentInChildren<SongListView>(), storeID);
    }

    // Home opens with the daily reward of a new player; its first day is claimed.
    void OpenHomeAndClaimTheDailyReward()
    {
        Open(Scenes::HomeUI);
        ASSERT_TRUE(road.StepUntil([&] { return PopupOpen(Scenes::DailyRewardPopUp); }, 60));
        road.Harness().Step(30);
        auto* daily = dynamic_cast<DailyRewardPopUp*>(road.Kit().Controller(GetName(Scenes::DailyRewardPopUp)));
        ASSERT_NE(daily, nullptr);
        const int before = Lives();
        DailyRewardItemView& today = *daily->listDailyItem[0].Get();
        const int gift = today.liveReward;
        Tap(today.btnClaim->GetGameObject()); // closes the pop-up, and the item with it
        road.Harness().Step(30);
        ASSERT_FALSE(PopupOpen(Scenes::DailyRewardPopUp));
        EXPECT_EQ(Lives(), before + gift);
    }

    // Waits for the start tile, taps it and a few notes, lets the next one go by and declines
    // the continue: a run lost with a score.
    void PlayAndLose()
    {
        ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1500));
        road.TapStartTile();
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(road.StepUntil(
                [&] {
                    NoteSimple* next = road.Notes()->GetLastNoteCanTouch();
                    return next && next->GetTransform().LocalPosition().y < road.Notes()->ScreenBottomInTrack() + 700;
                },
                600));
            road.TapNextNote();
        }
        ASSERT_TRUE(road.StepUntil([&] { return PopupOpen(Scenes::ContinuePopup) || road.Kit().CurrentScreen() == "ResultUI"; }, 1800));
        if (PopupOpen(Scenes::ContinuePopup))
            road.TapButton(*Root(Scenes::ContinuePopup)->Find("Box/Finish")->GetComponent<Platform::Button>());
        ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 120));
        ASSERT_GT(Counter::GetQuantity(Counter::KeyScore), 0);
    }

    GameRoad road;
};

class LivesRoadTest : public LivesRoad, public ::testing::WithParamInterface<WayCase> {};

TEST_P(LivesRoadTest, EveryRunCostsOneLife)
{
    HighScoreManager& scores = HighScoreManager::Instance();
    int before = 0;
    switch (GetParam().way) {
    case Way::SongListAfterDownloadAndDailyReward:
        OpenHomeAndClaimTheDailyReward();
        Open(Scenes::SongList);
        before = Lives();
        Tap(ListRow("auld-lang-syne").GetGameObject());
        break;
    case Way::HomeRow: {
        OpenHomeAndClaimTheDailyReward();
        scores.UpdateHighScore("played", 100, ScoreType::Score);
        scores.UpdateHighScore("played", 3, ScoreType::Star);
        ProfileHelper::Instance().ListBoughtSongs()->push_back("jingle-bells");
        Open(Scenes::SongList);
        Open(Scenes::HomeUI);
        auto* home = dynamic_cast<HomeSceneController*>(road.Kit().Controller(GetName(Scenes::HomeUI)));
        ASSERT_NE(home, nullptr);
        const auto row = std::find_if(home->listHotSongItems.begin(), home->listHotSongItems.end(),
            [](const auto& item) { return item->Model().storeID == "jingle-bells"; });
        ASSERT_NE(row, home->listHotSongItems.end());
        before = Lives();
        Tap((*row)->GetGameObject());
        break;
    }
    case Way::HomeLastPlayed:
        OpenHomeAndClaimTheDailyReward();
        before = Lives();
        Tap(*Root(Scenes::HomeUI)->Find("LastPlay/Replay"));
        break;
    case Way::ResultPlayAgain:
        OpenHomeAndClaimTheDailyReward();
        Open(Scenes::SongList);
        Tap(ListRow("auld-lang-syne").GetGameObject());
        PlayAndLose();
        ASSERT_TRUE(road.StepUntil([&] { return Root(Scenes::ResultUI)->Find("Buttons/Replay")->ActiveInHierarchy(); }, 600));
        road.Harness().Step(60);
        before = Lives();
        Tap(*Root(Scenes::ResultUI)->Find("Buttons/Replay"));
        break;
    case Way::UnlockPopUp: {
        OpenHomeAndClaimTheDailyReward();
        NewlyUnlockedSongModel unlocked;
        for (const SongDataModel& song : SongListView::AllSongs(GameManager::Instance().StoreData()))
            if (song.storeID == "ode-to-joy")
                unlocked.newlyUnlockedSongs.push_back(song);
        SceneManager::Instance().OpenPopup(Scenes::SongUnlockedPopup, unlocked);
        auto* popup = dynamic_cast<UnlockSongPopupController*>(road.Kit().Controller(GetName(Scenes::SongUnlockedPopup)));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(road.StepUntil([&] { return popup->buttonClose->ActiveSelf(); }, 300));
        before = Lives();
        Tap(popup->listSongItems[0]->GetGameObject());
        break;
    }
    }
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1500)) << "no run started";
    EXPECT_EQ(Lives(), before - 1) << "as the run starts";
    PlayAndLose();
    road.Harness().Step(30);
    EXPECT_EQ(Lives(), before - 1) << "after the lost run";
}

// The road of the report of a first run that cost nothing (21 lives before and after): a run
// lost before its first note scores 0, and a run that scored nothing gives its life back.
TEST_F(LivesRoad, ARunLostBeforeItsFirstNoteGivesItsLifeBack)
{
    OpenHomeAndClaimTheDailyReward();
    Open(Scenes::SongList);
    const int before = Lives();
    Tap(ListRow("auld-lang-syne").GetGameObject());
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1500));
    EXPECT_EQ(Lives(), before - 1);
    road.TapStartTile();
    ASSERT_TRUE(road.StepUntil([&] { return PopupOpen(Scenes::ContinuePopup) || road.Kit().CurrentScreen() == "ResultUI"; }, 1800));
    if (PopupOpen(Scenes::ContinuePopup))
        road.TapButton(*Root(Scenes::ContinuePopup)->Find("Box/Finish")->GetComponent<Platform::Button>());
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 120));
    EXPECT_EQ(Counter::GetQuantity(Counter::KeyScore), 0);
    EXPECT_EQ(Lives(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, LivesRoadTest,
    ::testing::Values(WayCase { "SongListAfterDownloadAndDailyReward", Way::SongListAfterDownloadAndDailyReward },
        WayCase { "HomeRow", Way::HomeRow }, WayCase { "HomeLastPlayed", Way::HomeLastPlayed }, WayCase { "ResultPlayAgain", Way::ResultPlayAgain },
        WayCase { "UnlockPopUp", Way::UnlockPopUp }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velto::Testing
