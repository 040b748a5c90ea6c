/*
 * Relays start-up's calls to the splash screen's widgets, then hands over to the menu. The widgets
 * are reached through handles that BuildScene fills, and a call whose handle is empty does
 * nothing.
 */
#include "tilegame/screens/menus/SplashScreenController.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/menus/LoadingImagesBar.h"

namespace Velto::Pellora {

using namespace Platform;

void SplashScreenController::Initialize()
{
    if (Label* message = lbMessage.Get())
        message->GetGameObject().SetActive(false);
}

void SplashScreenController::ShowLoading()
{
    if (GameObject* container = loadingContainer.Get())
        container->SetActive(true);
}

void SplashScreenController::UpdateLoadProgress(float progress)
{
    if (LoadingImagesBar* bar = loadingBar.Get())
        bar->SetProgress(progress);
}

void SplashScreenController::EnterGame()
{
    SceneManager& scenes = SceneManager::Instance();
    // The menu bar is loaded before home is opened, so it is in place when the home screen
    // appears.
    scenes.LoadMenu();
    scenes.OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
}

} // namespace Velto::Pellora
