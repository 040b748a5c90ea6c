#pragma once
// The SongList screen: the whole catalog in a scrolling list of song rows under a title band
// with the way home, the player's wallet and the way to the achievements. Showing it takes the
// catalog again and clears the song list's badge. Built once by the scene stack and kept.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

enum class Scenes;
class SongListView;

class SongListSceneController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<SongListView> viewSongList;
    Platform::Handle<Platform::GameObject> content; // slides in when the screen is entered

    void OnShown() override;
    void OnDisable() override;
    void OnKeyBack() override;
    void OnSceneChange(Scenes target);
    void GoHome();
    void OpenAchievements();

    const char* TypeName() const override { return "SongListSceneController"; }

private:
    int sceneChangeListener { 0 };
};

} // namespace Velto::Pellora
