#pragma once
// The tile game's scene-stack kit and the game's scene registry: every scene of the game, each
// screens library adding its own (the game screen and its continue pop-up so far) over a
// placeholder for each screen and pop-up that has no layout yet, and the splash screen as the
// first screen. The app makes one on a persistent object at start and may register its own
// layouts over the placeholders.

#include "platform/scenestack/SceneStack.h"

namespace Velto::Pellora {

class PelloraSceneManager final : public Platform::SceneStack {
public:
    void Awake() override;
    const char* TypeName() const override { return "PelloraSceneManager"; }

    // Registers the game's scenes; a placeholder for every one without a layout of its own.
    void RegisterGameScenes();

protected:
    void OnFirstSceneLoaded() override;
};

} // namespace Velto::Pellora
