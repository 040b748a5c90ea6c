#include "tilegame/screens/progress/SongListSceneController.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

namespace Velto::Pellora {

using namespace Platform;

void SongListSceneController::OnShown()
{
    GameManager& game = GameManager::Instance();
    if (SessionDataModel* session = game.SessionData())
        session->needAttentionSongList = false;
    if (SongListView* view = viewSongList.Get())
        view->RefreshSongList(game.StoreData());
    ShowUnlockedSongsLeftUnseen();
}

void SongListSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void SongListSceneController::GoHome() { SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Animated); }

void SongListSceneController::OpenAchievements() { SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, SceneChange::Animated); }

} // namespace Velto::Pellora
