/*
 * Gives the scene stack the static build functions of the game screen and the continue pop-up,
 * each under its scene name, without calling them here.
 */
#include "content/screens/ContentScreens.h"

#include "content/screens/ContinuePopUpController.h"
#include "content/screens/MainGameSceneController.h"
#include "platform/scenestack/SceneStack.h"
#include "progression/ProjectConstants.h"

namespace Velto::Pellora {

void RegisterContentScreens(Platform::SceneStack& kit)
{
    kit.Register(GetName(Scenes::MainGame), MainGameSceneController::BuildScene);
    kit.Register(GetName(Scenes::ContinuePopup), ContinuePopUpController::BuildScene);
}

} // namespace Velto::Pellora
