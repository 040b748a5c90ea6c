#pragma once
// The HomeUI screen, where the game opens after start-up: the last played song with a replay
// button, a random tip, and the catalog's hot songs then its new ones, numbered from 1, each
// starting its song when a life can be spent. Its first start also runs the daily reward check.
// Kept by the kit while hidden; its song rows are made once, at its first start.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "tilegame/model/SongDataModel.h"

#include <vector>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class Label;
class TableLayout;
} // namespace Velto::Platform

namespace Velto::Pellora {

class HomeSceneController;
class LastPlayItem;

// One song row of the home screen: its number and the song's name and author.
class HomeSongItem final : public Platform::Component {
public:
    int index { 0 };
    SongDataModel model;
    Platform::Handle<Platform::Label> lbTitle;
    Platform::Handle<HomeSceneController> home;

    void RefreshItemView();
    void OnSongSelected();

    const char* TypeName() const override { return "HomeSongItem"; }
};

class HomeSceneController final : public Platform::SceneController {
public:
    static constexpr const char* DAILY_ACHIEVEMENT_TAG = "daily";

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<LastPlayItem> itemLastPlay;
    Platform::Handle<Platform::TableLayout> uiTable;
    Platform::Handle<Platform::GameObject> songContainer;
    Platform::Handle<Platform::Label> lbTips;
    Platform::Handle<Platform::GameObject> TipsObj;
    std::vector<Platform::Handle<HomeSongItem>> listHotSongItems;
    std::vector<Platform::Handle<HomeSongItem>> listNewSongItems;
    bool shouldProcessSongItemClick { true };

    void Start() override;
    void OnShown() override;
    void OnKeyBack() override;

    void SpawnSongsItem();
    void OnSongItemClicked(const SongDataModel& song);
    void ReplayLastSong();
    void CheckDailyReward();
    // The song the last-played item shows: the session's last level, else the catalog's song
    // whose storeID occurs in the game state's lastPlaySongID, else the catalog's first song.
    void ShowLastPlayedSong();

    const char* TypeName() const override { return "HomeSceneController"; }

private:
    Platform::Routine C_SpawnSongs();
    void ShowRandomTip();
    HomeSongItem& CreateSongItem(const SongDataModel& song, int index);
};

} // namespace Velto::Pellora
