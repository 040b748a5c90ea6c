// The executable's flow, as the game's engine scene builds it: the splash, the home screen and
// its last played song, which opens the game screen ready to play; and the menu bar's way to
// the song list of the whole catalog, where a tap on a song opens the game screen; and the
// hub's house promotions, which take the songs still locked from the whole catalog.

#include "app/hub/HubStart.h"
#include "content/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/SongNames.h"
#include "tests/e2e/WholeApp.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/game/MainGameSceneController.h"
#include "tilegame/screens/progress/SongListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

class AppFlowTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override { RegisterGame(engine); }

    // Starts the game and waits for its home screen, past the daily reward.
    Platform::SceneStack& StartToHome()
    {
        harness->LoadScene(GAME_SCENE);
        Platform::SceneStack& kit = SceneManager::Instance().Kit();
        EXPECT_TRUE(StepUntilInRealTime([&] { return kit.CurrentScreen() == "HomeUI"; }));
        harness->Step(3);
        if (kit.TopSceneName() == "DailyRewardPopUp")
            SceneManager::Instance().CloseScene();
        harness->Step();
        return kit;
    }

    void TapAt(Platform::SceneStack& kit, const Platform::GameObject& object)
    {
        harness->Tap(kit.UiCamera()->WorldToScreenPoint(object.GetTransform().Position()));
    }

    bool GameScreenReady(Platform::SceneStack& kit)
    {
        return harness->StepUntil(
            [&] {
                auto* screen = dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame"));
                return kit.CurrentScreen() == "MainGame" && screen && screen->gamelogic->IsLoadingWaitOver()
                    && screen->currentState == MainGameSceneController::UIState::TransitioningToGamePlay;
            },
            600);
    }
};

TEST_F(AppFlowTest, HomeReplaysTheLastSongOnTheGameScreen)
{
    Platform::SceneStack& kit = StartToHome();
    // The catalog's first song, a built-in one, which plays from its shipped tiles.
    TapAt(kit, *kit.SceneRoot("HomeUI")->Find("LastPlay/Replay"));
    ASSERT_TRUE(GameScreenReady(kit));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "twinkle-twinkle");
}

TEST_F(AppFlowTest, TheMenuBarLeadsToTheSongListAndATapOpensTheGameScreen)
{
    Platform::SceneStack& kit = StartToHome();
    ASSERT_NE(kit.MenuRoot(), nullptr);
    Platform::GameObject* tab = FindNamed(*kit.MenuRoot(), "SongList");
    ASSERT_NE(tab, nullptr);
    TapAt(kit, *tab);
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "SongList"; }, 60));

    auto* list = kit.SceneRoot("SongList")->GetComponentInChildren<SongListView>();
    ASSERT_NE(list, nullptr);
    const StoreDataModel& store = GameManager::Instance().StoreData();
    ASSERT_EQ(list->listSongData.size(), store.listAllSongs.size() + store.listHotSongs.size() + store.listNewSongs.size());
    ASSERT_EQ(list->listSongData.front().storeID, "twinkle-twinkle");
    harness->Step(30);

    // The first row: a built-in song, which plays from its shipped tiles.
    Platform::GameObject* row = list->itemScrollList->RowShowing(0);
    ASSERT_NE(row, nullptr);
    TapAt(kit, *row);
    ASSERT_TRUE(GameScreenReady(kit));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "twinkle-twinkle");
}

class HubPromotionsTest : public AppFlowTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override
    {
        RegisterGame(engine);
        RegisterHub(engine);
    }
    bool Promoted(const std::vector<Platform::Promotion>& promotions, const SongDataModel& song)
    {
        const std::string title = ShownTitle(GetEngine(), song);
        return std::ranges::any_of(promotions, [&](const Platform::Promotion& promotion) { return promotion.title == title; });
    }
};

TEST_F(HubPromotionsTest, LockedHotAndNewSongsArePromotedWithTheRest)
{
    StartToHome();
    // A catalog whose hot and new lists each hold a locked song the rest does not.
    StoreDataModel& store = GameManager::Instance().StoreData();
    const auto locked = [](const SongDataModel& song) { return song.starsToUnlock > 0; };
    std::vector<SongDataModel> songs;
    std::ranges::copy_if(store.listAllSongs, std::back_inserter(songs), locked);
    ASSERT_GE(songs.size(), 3u);
    store.listAllSongs = { songs[0] };
    store.listHotSongs = { songs[1] };
    store.listNewSongs = { songs[2] };

    const std::vector<Platform::Promotion> promotions = HousePromotions(GetEngine());
    for (const SongDataModel& song : songs | std::views::take(3))
        EXPECT_TRUE(Promoted(promotions, song)) << song.name;
}

// The card names only songs the player cannot play yet: none open by stars or bought, and the
// list is taken afresh for each card, so a song bought a moment ago is not offered.
TEST_F(HubPromotionsTest, OnlySongsStillLockedArePromoted)
{
    StartToHome();
    StoreDataModel& store = GameManager::Instance().StoreData();
    SongDataModel free = store.listAllSongs.front();
    free.starsToUnlock = 0;
    SongDataModel byStars = free;
    byStars.storeID = "reached";
    byStars.name = "Reached By Stars";
    byStars.starsToUnlock = 2;
    SongDataModel bought = byStars;
    bought.storeID = "bought";
    bought.name = "Bought Already";
    bought.starsToUnlock = 50;
    SongDataModel locked = byStars;
    locked.storeID = "locked";
    locked.name = "Still Locked";
    locked.starsToUnlock = 50;
    SongDataModel buyOnly = byStars;
    buyOnly.storeID = "buy-only";
    buyOnly.name = "Sold Only";
    buyOnly.starsToUnlock = -1;
    store.listAllSongs = { free, byStars, bought, locked, buyOnly };
    store.listHotSongs.clear();
    store.listNewSongs.clear();
    HighScoreManager::Instance().UpdateHighScore("played", 100, ScoreType::Score);
    HighScoreManager::Instance().UpdateHighScore("played", 2, ScoreType::Star);
    ProfileHelper::Instance().ListBoughtSongs()->push_back(bought.storeID);

    const struct {
        const SongDataModel& song;
        bool promoted;
    } cases[] = { { free, false }, { byStars, false }, { bought, false }, { locked, true }, { buyOnly, true } };
    const std::vector<Platform::Promotion> promotions = HousePromotions(GetEngine());
    for (const auto& c : cases)
        EXPECT_EQ(Promoted(promotions, c.song), c.promoted) << c.song.name;

    ProfileHelper::Instance().ListBoughtSongs()->push_back(locked.storeID);
    EXPECT_FALSE(Promoted(HousePromotions(GetEngine()), locked)) << "bought since the last card";
}

} // namespace
} // namespace Velto::Testing
