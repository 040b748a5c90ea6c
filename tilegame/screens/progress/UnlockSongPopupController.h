#pragma once
// The SongUnlockedPopup pop-up: the songs a run's new star total has unlocked rise into view one
// under another after a short pause, each playable from here at once; the close button appears
// when they have arrived. Opened by the result screen with a NewlyUnlockedSongModel; the scene
// stack destroys it when it closes.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scenestack/SceneController.h"
#include "tilegame/model/SongDataModel.h"

#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class GridLayout;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SongItemView;

struct NewlyUnlockedSongModel {
    std::vector<SongDataModel> newlyUnlockedSongs;
};

// Opens the pop-up, once, for the songs a result unlocked while the player left it before they
// were shown (SessionDataModel::unlockedSongsToShow). Called as a song list or home shows.
void ShowUnlockedSongsLeftUnseen();

class UnlockSongPopupController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    static constexpr float REVEAL_DELAY = 1.5f;
    static constexpr float RISE_SECONDS = 0.6f;

    Platform::Handle<Platform::GameObject> songsContainer; // what rises; the grid's object
    Platform::Handle<Platform::GridLayout> songsGrid;
    std::vector<Platform::Handle<SongItemView>> listSongItems; // their number bounds the songs shown
    Platform::Handle<Platform::GameObject> buttonClose;
    NewlyUnlockedSongModel newSongs;
    bool shouldProcessSongItemClick { false };

    void OnShown() override;
    void OnSet(const std::any& data) override;
    void OnSongClicked(const SongDataModel& song);
    void ClosePopup();

    // Its songs come in one after another; its centred box fits any window.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::KeepWhileShown; }

    const char* TypeName() const override { return "UnlockSongPopupController"; }

private:
    Platform::Routine Reveal();
    bool bound { false };
};

} // namespace Velto::Pellora
