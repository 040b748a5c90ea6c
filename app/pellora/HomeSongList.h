#pragma once
// A stand-in home screen: the game's name, the player's wallet and the ways to the song list
// and the achievements. Lives with its screen. The real home screen, with the menu bar and the
// daily reward, replaces it.

#include "platform/scenestack/SceneController.h"

namespace Velto::Platform {
class Engine;
class GameObject;
} // namespace Velto::Platform

namespace Velto::Pellora {

class HomeSongList final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    void OnKeyBack() override;
    void OpenSongList();
    void OpenAchievements();

    const char* TypeName() const override { return "HomeSongList"; }
};

} // namespace Velto::Pellora
