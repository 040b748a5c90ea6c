#pragma once
// The SplashScreen screen: the game's name, a segmented loading bar that grows by one segment
// per finished start-up step, and a message line. Driven by GameInitializer, which also asks it
// to enter the game once start-up is done. Lives with its screen.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

class LoadingImagesBar;

class SplashScreenController final : public Platform::SceneController {
public:
    static constexpr int SEGMENTS = 8;

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<Platform::Label> lbMessage;
    Platform::Handle<Platform::GameObject> loadingContainer;
    Platform::Handle<LoadingImagesBar> loadingBar;

    // Hides the message line.
    void Initialize();
    void ShowLoading();
    void UpdateLoadProgress(float progress);
    // Loads the menu bar into the kit's menu layer and opens the home screen, without animation.
    void EnterGame();

    // Start-up drives its progress bar; its centred column fits any window.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::KeepWhileShown; }

    const char* TypeName() const override { return "SplashScreenController"; }
};

} // namespace Velto::Pellora
