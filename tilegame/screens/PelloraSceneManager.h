#pragma once
// The tile game's scene-stack kit and the game's scene registry: every scene of the game, each
// screens library adding its own, and the splash screen as the first screen. The scenes no
// screens library builds (chiefly those of the online services this game has none of:
// rankings, rooms, invitations, sharing) stay placeholders that lead back, so a way to one
// never opens nothing. The app makes one on a persistent object as the tile game starts.

#include "platform/scenestack/SceneStack.h"

namespace Velto::Pellora {

class PelloraSceneManager final : public Platform::SceneStack {
public:
    void Awake() override;
    const char* TypeName() const override { return "PelloraSceneManager"; }

    // Registers the game's scenes; a placeholder for every one no screens library builds.
    void RegisterGameScenes();

protected:
    void OnFirstSceneLoaded() override;
};

} // namespace Velto::Pellora
