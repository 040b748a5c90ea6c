/*
 * Slides the song list in when the screen is shown and out when the scene changes, and refreshes
 * its rows on entry. OnShown registers the scene change listener that starts the exit slide, and
 * OnDisable removes it by the stored id. Both slides use positive x for home and negative x for
 * other scenes.
 */
#include "progression/screens/SongListSceneController.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"
#include "progression/SceneManager.h"
#include "progression/screens/ScreenParts.h"
#include "progression/screens/SongListView.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float SLIDE = 120;
constexpr float SLIDE_SECONDS = 0.25f;

} // namespace

void SongListSceneController::OnShown()
{
    // The entry: the list slides in from the side the previous screen lies on.
    if (GameObject* list = content.Get()) {
        const SceneManager& navigation = SceneManager::Instance();
        // Coming from home, the list starts at x = 120 and moves left to 0; from elsewhere it
        // starts at -120.
        const float from = navigation.BeforeScene == Scenes::HomeUI ? SLIDE : -SLIDE;
        // With reduced motion the list is simply there (the move below cuts to its end).
        if (!GetEngine().GetAccessibility().reducedMotion)
            list->GetTransform().SetLocalPosition({ from, 0, 0 });
        Tweening::MoveLocal(*list, { 0, 0, 0 }, SLIDE_SECONDS).SetEase(Ease::OutCubic);
    }
    SceneManager& navigation = SceneManager::Instance();
    // Any earlier registration is dropped first, so a second showing without OnDisable between
    // does not leave two listeners that both start the exit slide.
    navigation.RemoveSceneChangeListener(sceneChangeListener);
    const Handle<SongListSceneController> self(this);
    sceneChangeListener = navigation.AddSceneChangeListener([self](Scenes target) {
        if (SongListSceneController* screen = self.Get())
            screen->OnSceneChange(target);
    });
    GameManager& game = GameManager::Instance();
    if (SessionDataModel* session = game.SessionData())
        session->needAttentionSongList = false;
    if (SongListView* view = viewSongList.Get())
        view->RefreshSongList(game.StoreData());
}

void SongListSceneController::OnDisable() { SceneManager::Instance().RemoveSceneChangeListener(sceneChangeListener); }

// Going home moves the list to x = 120, other targets to -120, in about half the time of the
// entry.
void SongListSceneController::OnSceneChange(Scenes target)
{
    // The exit: the list leaves towards the side opposite its target.
    if (GameObject* list = content.Get())
        Tweening::MoveLocal(*list, { target == Scenes::HomeUI ? SLIDE : -SLIDE, 0, 0 }, 0.12f);
}

void SongListSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void SongListSceneController::GoHome() { SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, true); }

void SongListSceneController::OpenAchievements() { SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, true); }

} // namespace Velto::Pellora
