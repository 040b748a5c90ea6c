/*
 * Ties each progression scene's name to the static BuildScene function that lays it out, so the
 * scene stack can build the screen by name.
 */
#include "progression/screens/ProgressionScreens.h"

#include "platform/scenestack/SceneStack.h"
#include "progression/ProjectConstants.h"
#include "progression/screens/AchievementListSceneController.h"
#include "progression/screens/LivesPopUpController.h"
#include "progression/screens/ResultSceneController.h"
#include "progression/screens/SongListSceneController.h"
#include "progression/screens/UnlockSongPopupController.h"

namespace Velto::Pellora {

void RegisterProgressionScreens(Platform::SceneStack& kit)
{
    // The names come from GetName, so the registered string follows the Scenes value and is not
    // typed a second time.
    kit.Register(GetName(Scenes::SongList), SongListSceneController::BuildScene);
    kit.Register(GetName(Scenes::ResultUI), ResultSceneController::BuildScene);
    kit.Register(GetName(Scenes::SongUnlockedPopup), UnlockSongPopupController::BuildScene);
    kit.Register(GetName(Scenes::LivesPopup), LivesPopUpController::BuildScene);
    kit.Register(GetName(Scenes::AchievementListUI), AchievementListSceneController::BuildScene);
}

} // namespace Velto::Pellora
