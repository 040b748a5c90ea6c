#pragma once
// The SongList screen: the whole catalog in a scrolling list of song rows under a title band
// with the way home, the player's wallet and the way to the achievements. Showing it takes the
// catalog again and clears the song list's badge. Built by the scene stack and kept, and built
// again, at the same song, for a new window shape.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SongListView;

class SongListSceneController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<SongListView> viewSongList;

    void OnShown() override;
    void OnKeyBack() override;
    std::any Keep() const override;
    void GoHome();
    void OpenAchievements();

    const char* TypeName() const override { return "SongListSceneController"; }
};

} // namespace Velto::Pellora
