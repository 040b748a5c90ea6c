// The executable's flow, as the game's engine scene builds it: splash, the home screen, its way
// to the song list of the whole catalog, and a tap on a song that opens the game screen, ready
// to play.

#include "app/pellora/GameStart.h"
#include "app/pellora/HomeSongList.h"
#include "content/GameManager.h"
#include "content/screens/MainGameSceneController.h"
#include "platform/engine/Camera.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/ScrollList.h"
#include "progression/screens/SongListView.h"
#include "progression/SceneManager.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

class AppFlowTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override { RegisterGame(engine); }
};

TEST_F(AppFlowTest, HomeLeadsToTheSongListAndATapOpensTheGameScreen)
{
    harness->LoadScene(GAME_SCENE);
    Platform::SceneStack& kit = SceneManager::Instance().Kit();
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "HomeUI"; }, 600));
    ASSERT_NE(dynamic_cast<HomeSongList*>(kit.Controller("HomeUI")), nullptr);
    harness->Step();
    const auto tapAt = [&](const Platform::GameObject& object) { harness->Tap(kit.UiCamera()->WorldToScreenPoint(object.GetTransform().Position())); };
    tapAt(*kit.SceneRoot("HomeUI")->Find("Songs"));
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
    tapAt(*row);
    ASSERT_TRUE(harness->StepUntil([&] {
        auto* screen = dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame"));
        return kit.CurrentScreen() == "MainGame" && screen && screen->gamelogic->IsLoadingWaitOver()
            && screen->currentState == MainGameSceneController::UIState::TransitioningToGamePlay;
    }, 600));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "twinkle-twinkle");
}

} // namespace
} // namespace Velto::Testing
