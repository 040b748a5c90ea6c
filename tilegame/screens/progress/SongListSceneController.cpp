/*
 * Fills the song list when the screen is shown and brings it back to the row it stood at before a
 * rebuild. Keep hands out that row number and OnShown reads it back, so both must agree on int.
 * The remaining handlers only open other scenes.
 */
#include "tilegame/screens/progress/SongListSceneController.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/ScrollList.h"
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
    if (SongListView* view = viewSongList.Get()) {
        // The refresh comes first because it sets the row range that the scroll below moves
        // within.
        view->RefreshSongList(game.StoreData());
        // Built again for a new window shape, the list opens at the song the player had on top.
        if (const auto* firstShown = std::any_cast<int>(&Kept()); firstShown && view->itemScrollList)
            view->itemScrollList->ScrollToIndex(*firstShown);
    }
    // Runs last, so that a pop-up opens after the list is filled.
    ShowUnlockedSongsLeftUnseen();
}

std::any SongListSceneController::Keep() const
{
    const SongListView* view = viewSongList.Get();
    // Without a view or list the result is an empty any, which gives OnShown no row to scroll to.
    const ScrollList* rows = view ? view->itemScrollList.Get() : nullptr;
    return rows ? std::any(rows->FirstShownIndex()) : std::any();
}

void SongListSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void SongListSceneController::GoHome() { SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Animated); }

void SongListSceneController::OpenAchievements() { SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, SceneChange::Animated); }

} // namespace Velto::Pellora
