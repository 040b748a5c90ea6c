// The executable's flow, as the game's engine scene builds it: the splash, the home screen,
// and its last played song, which opens the game screen ready to play.

#include "app/pellora/GameStart.h"
#include "content/GameManager.h"
#include "content/screens/MainGameSceneController.h"
#include "platform/engine/Camera.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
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

TEST_F(AppFlowTest, HomeReplaysTheLastSongOnTheGameScreen)
{
    harness->LoadScene(GAME_SCENE);
    Platform::SceneStack& kit = SceneManager::Instance().Kit();
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "HomeUI"; }, 600));
    harness->Step(3);
    if (kit.TopSceneName() == "DailyRewardPopUp")
        SceneManager::Instance().CloseScene();
    harness->Step();

    // The catalog's first song, a built-in one, which plays from its shipped tiles.
    Platform::Button* replay = kit.SceneRoot("HomeUI")->Find("LastPlay/Replay")->GetComponent<Platform::Button>();
    ASSERT_NE(replay, nullptr);
    harness->Tap(kit.UiCamera()->WorldToScreenPoint(replay->GetTransform().Position()));
    ASSERT_TRUE(harness->StepUntil([&] {
        auto* screen = dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame"));
        return kit.CurrentScreen() == "MainGame" && screen && screen->gamelogic->IsLoadingWaitOver()
            && screen->currentState == MainGameSceneController::UIState::TransitioningToGamePlay;
    }, 600));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "twinkle-twinkle");
}

} // namespace
} // namespace Velto::Testing
