/*
 * Shows newly unlocked songs in a pop-up and lets the player start one.
 * ShowUnlockedSongsLeftUnseen moves the songs out of the session into the pop-up's data. OnSet
 * takes that data, hides the rows and the close button, and starts Reveal, which fills the rows,
 * raises them into place and then brings the button back. A tap goes through the same start rules
 * as the song list.
 */
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/GridLayout.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongPlay.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float CONTENT_Y = 0; // where the songs stand once risen

} // namespace

void ShowUnlockedSongsLeftUnseen()
{
    SessionDataModel* session = GameManager::Instance().SessionData();
    if (!session || session->unlockedSongsToShow.empty())
        return;
    NewlyUnlockedSongModel model { std::move(session->unlockedSongsToShow) };
    // A moved-from vector has no promised content, so it is cleared to make sure the same songs
    // are not offered again on the next call.
    session->unlockedSongsToShow.clear();
    SceneManager::Instance().OpenPopup(Scenes::SongUnlockedPopup, std::move(model));
}

void UnlockSongPopupController::OnShown()
{
    // The callbacks stay on the rows, so they are set only on the first showing.
    if (bound)
        return;
    bound = true;
    const Handle<UnlockSongPopupController> self(this);
    for (Handle<SongItemView>& handle : listSongItems)
        if (SongItemView* item = handle.Get())
            item->OnSongSelected = [self](const SongDataModel& song) {
                if (UnlockSongPopupController* popup = self.Get())
                    popup->OnSongClicked(song);
            };
}

void UnlockSongPopupController::OnSet(const std::any& data)
{
    // The cast gives null unless the data holds exactly a NewlyUnlockedSongModel; the pop-up then
    // closes with no songs kept.
    const auto* model = std::any_cast<NewlyUnlockedSongModel>(&data);
    if (!model) {
        newSongs = {};
        Log::Warning("Trying to show new unlocked songs without any data. Closing scene");
        SceneManager::Instance().CloseScene();
        return;
    }
    newSongs = *model;
    // The pop-up has its own guard, separate from the song list's, and each new set of songs
    // allows one start.
    shouldProcessSongItemClick = true;
    // Kept off while the rows are parked below; Reveal turns it on again once the rows to show are
    // active.
    if (GridLayout* grid = songsGrid.Get())
        grid->SetEnabled(false);
    if (GameObject* content = songsContainer.Get())
        content->GetTransform().SetLocalPosition({ 0, CONTENT_Y, 0 });
    for (std::size_t i = 0; i < listSongItems.size(); ++i)
        if (SongItemView* item = listSongItems[i].Get()) {
            item->GetGameObject().SetActive(false);
            // Parks the rows one under another, far down: the first at -800, the second at -1200,
            // the third at -1600.
            item->GetTransform().SetLocalPosition({ 0, -800.0f - 400.0f * static_cast<float>(i), 0 });
        }
    if (GameObject* close = buttonClose.Get())
        close->SetActive(false);
    // Started last, because Reveal works on the songs and rows prepared above.
    StartRoutine(Reveal());
}

// Runs as a coroutine over several frames. Handles are read again after a wait, since their
// objects may be gone by then.
Routine UnlockSongPopupController::Reveal()
{
    co_await WaitForSeconds { REVEAL_DELAY };
    // Only as many songs as the pop-up has rows for.
    const std::size_t shown = std::min(newSongs.newlyUnlockedSongs.size(), listSongItems.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (SongItemView* item = listSongItems[i].Get()) {
            // The model and the number, counted from 1, are set before the row is switched on and
            // redrawn. Rows beyond the number of songs stay hidden.
            item->SetModel(newSongs.newlyUnlockedSongs[i]);
            item->SetIndex(static_cast<int>(i) + 1);
            item->GetGameObject().SetActive(true);
            item->RefreshItemView();
        }
    co_await NextFrame {};
    GridLayout* grid = songsGrid.Get();
    GameObject* content = songsContainer.Get();
    // If the grid or the container is missing, the rise and its wait are skipped, but the close
    // button still appears.
    if (grid && content) {
        grid->SetEnabled(true);
        grid->Layout();
        // The songs rise by half their block and a little more, from below into their place.
        const float rise = static_cast<float>(shown) * grid->cellSize.y * 0.5f + 100;
        // With 4 songs and cells 150 high, the rise is 4 * 150 * 0.5 + 100 = 400, so the block
        // starts 400 below its place. Under reduced motion it already stands at the target, so the
        // move below changes nothing, though its time is still waited out.
        if (!GetEngine().GetAccessibility().reducedMotion) // else the songs are simply there
            content->GetTransform().SetLocalPosition({ 0, CONTENT_Y - rise, 0 });
        Tweening::MoveLocal(*content, { 0, CONTENT_Y, 0 }, RISE_SECONDS).SetEase(Ease::OutBack);
        co_await WaitForSeconds { RISE_SECONDS };
    }
    // Comes after the rise, so the pop-up cannot be closed with this button while the songs are
    // still moving.
    if (GameObject* close = buttonClose.Get())
        close->SetActive(true);
}

void UnlockSongPopupController::OnSongClicked(const SongDataModel& song) { StartSongFromList(song, shouldProcessSongItemClick, "UNLOCKED POPUP"); }

void UnlockSongPopupController::ClosePopup() { SceneManager::Instance().CloseScene(); }

} // namespace Velto::Pellora
