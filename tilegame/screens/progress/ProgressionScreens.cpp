/*
 * Ties the progression scenes' names to the functions that build them, so the scene stack can find
 * a builder by name.
 */
#include "tilegame/screens/progress/ProgressionScreens.h"

#include "platform/scenestack/SceneStack.h"
#include "progression/ProjectConstants.h"
#include "tilegame/screens/progress/AchievementListSceneController.h"
#include "tilegame/screens/progress/LivesPopUpController.h"
#include "tilegame/screens/progress/ResultSceneController.h"
#include "tilegame/screens/progress/SongListSceneController.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

namespace Velto::Pellora {

// The builders are handed over as functions and not called here. Names come from GetName on the
// Scenes value, the same enumeration callers use to open a scene, which avoids a second spelling
// of the name.
void RegisterProgressionScreens(Platform::SceneStack& kit)
{
    kit.Register(GetName(Scenes::SongList), SongListSceneController::BuildScene);
    kit.Register(GetName(Scenes::ResultUI), ResultSceneController::BuildScene);
    kit.Register(GetName(Scenes::SongUnlockedPopup), UnlockSongPopupController::BuildScene);
    kit.Register(GetName(Scenes::LivesPopup), LivesPopUpController::BuildScene);
    kit.Register(GetName(Scenes::AchievementListUI), AchievementListSceneController::BuildScene);
}

} // namespace Velto::Pellora
