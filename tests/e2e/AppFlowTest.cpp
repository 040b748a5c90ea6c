// The executable's flow, as the game's engine scene builds it: splash, the home list of the
// catalog, and a tap on a song that opens the game screen, ready to play.

#include "app/pellora/GameStart.h"
#include "app/pellora/HomeSongList.h"
#include "content/GameManager.h"
#include "content/screens/MainGameSceneController.h"
#include "platform/engine/Camera.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/ScrollList.h"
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

TEST_F(AppFlowTest, HomeListsTheCatalogAndATapOpensTheGameScreen)
{
    harness->LoadScene(GAME_SCENE);
    Platform::SceneStack& kit = SceneManager::Instance().Kit();
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "HomeUI"; }, 600));
    auto* home = dynamic_cast<HomeSongList*>(kit.Controller("HomeUI"));
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->songs.size(), GameManager::Instance().StoreData().listAllSongs.size() + GameManager::Instance().StoreData().listHotSongs.size()
            + GameManager::Instance().StoreData().listNewSongs.size());
    ASSERT_EQ(home->songs.front().storeID, "twinkle-twinkle");
    harness->Step();

    // The first row: a built-in song, which plays from its shipped tiles.
    Platform::GameObject* row = home->list->RowShowing(0);
    ASSERT_NE(row, nullptr);
    harness->Tap(kit.UiCamera()->WorldToScreenPoint(row->GetTransform().Position()));
    ASSERT_TRUE(harness->StepUntil([&] {
        auto* screen = dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame"));
        return kit.CurrentScreen() == "MainGame" && screen && screen->gamelogic->IsLoadingWaitOver()
            && screen->currentState == MainGameSceneController::UIState::TransitioningToGamePlay;
    }, 600));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "twinkle-twinkle");
}

} // namespace
} // namespace Velto::Testing
