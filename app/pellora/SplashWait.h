#pragma once
// A stand-in splash screen: the game's name while the piano samples load, then the home screen.
// Gives up waiting after a few seconds, so a machine without sound still reaches home.

#include "platform/scenestack/SceneController.h"

namespace Velto::Platform {
class Engine;
class GameObject;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SplashWait final : public Platform::SceneController {
public:
    static constexpr float LONGEST_WAIT_SECONDS = 5.0f;

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    void OnShown() override;
    const char* TypeName() const override { return "SplashWait"; }

private:
    Platform::Routine C_OpenHomeWhenReady();
};

} // namespace Velto::Pellora
