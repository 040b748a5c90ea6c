#pragma once
// The game screen through the scene stack on a fresh headless engine (no drawing): the game's
// services as start-up leaves them, and the MainGame screen entered for a built-in song, which
// readies itself from its shipped tiles without any download.

#include "platform/scenestack/SceneStack.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameStart.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/game/MainGameSceneController.h"

#include <stdexcept>
#include <string>

namespace Velto::Testing {

class GameScreenTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        StartGameServices(*engine);
        Step(2);
    }

    Pellora::SongDataModel CatalogSong(const std::string& storeID) const
    {
        for (const Pellora::SongDataModel& song : Pellora::GameManager::Instance().StoreData().listAllSongs)
            if (song.storeID == storeID)
                return song;
        throw std::invalid_argument("no song " + storeID);
    }

    // Opens the game screen for the built-in song and waits until its start tile can be tapped.
    void EnterBuiltInSong(std::any data = {})
    {
        Pellora::GameManager::Instance().SessionData()->currentLevel.songData = CatalogSong("twinkle-twinkle");
        Pellora::SceneManager::Instance().OpenScene(Pellora::Scenes::MainGame, std::move(data), Pellora::SceneChange::Instant);
        ASSERT_TRUE(StepUntil(
            [&] {
                return Screen() && Run() && Run()->IsLoadingWaitOver()
                    && Screen()->currentState == Pellora::MainGameSceneController::UIState::TransitioningToGamePlay;
            },
            600));
    }

    Platform::SceneStack& Kit() { return Pellora::SceneManager::Instance().Kit(); }
    Pellora::MainGameSceneController* Screen()
    {
        return dynamic_cast<Pellora::MainGameSceneController*>(Kit().Controller(Pellora::GetName(Pellora::Scenes::MainGame)));
    }
    Pellora::PelloraGamePlay* Run() { return Screen() ? Screen()->gamelogic.Get() : nullptr; }
    Pellora::InGameUIController* Notes() { return Screen() ? Screen()->uiController.Get() : nullptr; }
};

} // namespace Velto::Testing
