/*
 * Connects the scene names of the menu screens and pop-ups to the functions that build them.
 * Registration must come before a screen is opened by its name.
 */
#include "progression/menuscreens/MenuScreens.h"

#include "platform/scenestack/SceneStack.h"
#include "progression/ProjectConstants.h"
#include "progression/menuscreens/ChooseLanguagePopUp.h"
#include "progression/menuscreens/DailyRewardPopUp.h"
#include "progression/menuscreens/FeedbackPopupController.h"
#include "progression/menuscreens/HomeSceneController.h"
#include "progression/menuscreens/MainMenuController.h"
#include "progression/menuscreens/MessageBoxController.h"
#include "progression/menuscreens/RatingPopUpController.h"
#include "progression/menuscreens/SettingSceneController.h"
#include "progression/menuscreens/SplashScreenController.h"

namespace Velto::Pellora {

// Each BuildScene is handed over as a function and not called here, so registering creates no
// objects. A new screen needs its Scenes value paired with its own builder; swapping two builders
// would still compile, as they share one signature, but would open the wrong screen.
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
