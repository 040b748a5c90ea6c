/*
 * Registers two static scene builders under names from GetName, the lookup the placeholders use
 * too, so this has to run after those are in.
 */
#include "tilegame/screens/game/ContentScreens.h"

#include "platform/scenestack/SceneStack.h"
#include "progression/ProjectConstants.h"
#include "tilegame/screens/game/ContinuePopUpController.h"
#include "tilegame/screens/game/MainGameSceneController.h"

namespace Velto::Pellora {

void RegisterContentScreens(Platform::SceneStack& kit)
{
    kit.Register(GetName(Scenes::MainGame), MainGameSceneController::BuildScene);
    kit.Register(GetName(Scenes::ContinuePopup), ContinuePopUpController::BuildScene);
}

} // namespace Velto::Pellora
