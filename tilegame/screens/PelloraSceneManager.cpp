/*
 * Gives the scene stack a builder for each named scene and opens the splash once the stack reports
 * its first scene. Awake runs the base set-up, then the registration, which walks the scene values
 * and puts a placeholder under each name. The three screens libraries then register their own
 * builders under the same names, so they must come after the placeholders.
 */
#include "tilegame/screens/PelloraSceneManager.h"

#include "platform/scenestack/PlaceholderScene.h"
#include "progression/ProjectConstants.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/game/ContentScreens.h"
#include "tilegame/screens/menus/MenuScreens.h"
#include "tilegame/screens/progress/ProgressionScreens.h"

namespace Velto::Pellora {

namespace {

// What a placeholder's way back does: a pop-up closes; a screen returns home.
std::function<void()> BackFrom(bool popup)
{
    if (popup)
        return [] { SceneManager::Instance().CloseScene(); };
    return [] { SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant); };
}

// The scenes the game opens as pop-ups; every other one is a full screen.
bool IsPopup(Scenes scene)
{
    switch (scene) {
    case Scenes::ContinuePopup:
    case Scenes::AdsPopup:
    case Scenes::FeedbackPopup:
    case Scenes::MessageBoxPopup:
    case Scenes::LivesPopup:
    case Scenes::DailyRewardPopUp:
    case Scenes::ChooseLanguagePopUp:
    case Scenes::LevelRanking:
    case Scenes::InviteFriends:
    case Scenes::MessageInviteFriends:
    case Scenes::ShareFacebookPopUp:
    case Scenes::RatePopUp:
    case Scenes::SongUnlockedPopup:
    case Scenes::ResultOnlinePopUp: return true;
    default: return false;
    }
}

} // namespace

void PelloraSceneManager::Awake()
{
    SceneStack::Awake();
    RegisterGameScenes();
}

void PelloraSceneManager::RegisterGameScenes()
{
    // Counting starts at 1, so the value 0 gets no scene, and END is only the bound. A value whose
    // name is INVALID_SCENE is skipped.
    for (int value = 1; value < static_cast<int>(Scenes::END); ++value) {
        const auto scene = static_cast<Scenes>(value);
        const std::string name = GetName(scene);
        if (name == ProjectConstants::SceneNames::INVALID_SCENE)
            continue;
        // One answer decides both layer and way back, so a pop-up placeholder closes itself while
        // a full screen goes home.
        const bool popup = IsPopup(scene);
        Register(name,
            Platform::PlaceholderScene::Builder(name, popup ? Platform::SceneLayer::Popup : Platform::SceneLayer::Screen, BackFrom(popup)));
    }
    RegisterContentScreens(*this);
    RegisterProgressionScreens(*this);
    RegisterMenuScreens(*this);
}

void PelloraSceneManager::OnFirstSceneLoaded() { SceneManager::Instance().OpenScene(Scenes::SplashScreen, {}, SceneChange::Instant); }

} // namespace Velto::Pellora
