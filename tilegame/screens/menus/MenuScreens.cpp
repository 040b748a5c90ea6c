/*
 * Ties each menu scene's name to the static function that builds its node tree, for the kit's
 * scene stack. Only the function is handed over here, so registering builds no screen and needs
 * none of the controllers to exist. The names come from GetName on the Scenes value.
 */
#include "tilegame/screens/menus/MenuScreens.h"

#include "platform/scenestack/SceneStack.h"
#include "progression/ProjectConstants.h"
#include "tilegame/screens/menus/ChooseLanguagePopUp.h"
#include "tilegame/screens/menus/DailyRewardPopUp.h"
#include "tilegame/screens/menus/FeedbackPopupController.h"
#include "tilegame/screens/menus/HomeSceneController.h"
#include "tilegame/screens/menus/MainMenuController.h"
#include "tilegame/screens/menus/MessageBoxController.h"
#include "tilegame/screens/menus/RatingPopUpController.h"
#include "tilegame/screens/menus/SettingSceneController.h"
#include "tilegame/screens/menus/SplashScreenController.h"

namespace Velto::Pellora {

// A new screen of this library needs its line here. Take the name from GetName rather than a
// literal, so it stays in step with the enum.
void RegisterMenuScreens(Platform::SceneStack& kit)
{
    kit.Register(GetName(Scenes::SplashScreen), SplashScreenController::BuildScene);
    kit.Register(GetName(Scenes::HomeUI), HomeSceneController::BuildScene);
    kit.Register(GetName(Scenes::MainMenu), MainMenuController::BuildScene);
    kit.Register(GetName(Scenes::SettingUI), SettingSceneController::BuildScene);
    kit.Register(GetName(Scenes::MessageBoxPopup), MessageBoxController::BuildScene);
    kit.Register(GetName(Scenes::ChooseLanguagePopUp), ChooseLanguagePopUp::BuildScene);
    kit.Register(GetName(Scenes::RatePopUp), RatingPopUpController::BuildScene);
    kit.Register(GetName(Scenes::FeedbackPopup), FeedbackPopupController::BuildScene);
    kit.Register(GetName(Scenes::DailyRewardPopUp), DailyRewardPopUp::BuildScene);
}

} // namespace Velto::Pellora
