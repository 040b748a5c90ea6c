#pragma once
// The HomeUI screen, where the game opens after start-up: the last played song with a replay
// button, a random tip, the rewarded promotion (shown only while one can be played), and the
// catalog's hot songs then its new ones as the song list's rows, numbered from 1, started and
// bought as on the song list. Its first start also runs the daily reward check, which a build
// for a new window shape does not run again. Kept by the kit while hidden; its song rows are
// made once per build, at its first start.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "platform/ui/Theme.h"
#include "tilegame/model/SongDataModel.h"

#include <any>
#include <string>
#include <vector>

namespace Velto::Platform {
class Button;
class DragScroll;
class Engine;
class GameObject;
class Label;
class TableLayout;
} // namespace Velto::Platform

namespace Velto::Pellora {

class LastPlayItem;
class SongItemView;

class HomeSceneController final : public Platform::SceneController {
public:
    static constexpr float FULLSCREEN_AD_DELAY_SECONDS = 3.0f;
    static constexpr const char* DAILY_ACHIEVEMENT_TAG = "daily";
    // The size of the small buttons in the strip above the last played song.
    static constexpr Platform::Vec2 STRIP_BUTTON { 196, Platform::Theme::MIN_TARGET };

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<LastPlayItem> itemLastPlay;
    Platform::Handle<Platform::TableLayout> uiTable;
    Platform::Handle<Platform::DragScroll> songsScroll;
    Platform::Handle<Platform::GameObject> songContainer;
    Platform::Handle<Platform::Label> lbTips;
    Platform::Handle<Platform::GameObject> TipsObj;
    // The rewarded promotion's button and its "+N diamonds" caption.
    Platform::Handle<Platform::Button> btnRewardVideo;
    Platform::Handle<Platform::Label> lblDiamondReward;
    std::vector<Platform::Handle<SongItemView>> listHotSongItems;
    std::vector<Platform::Handle<SongItemView>> listNewSongItems;
    bool shouldProcessSongItemClick { true };

    bool ShouldProcessSongItemClick() const { return shouldProcessSongItemClick; }

    void Start() override;
    void OnShown() override;
    // Built again for a new window shape: the songs' scroll and the tip shown stay.
    std::any Keep() const override;
    void OnKeyBack() override;

    void SpawnSongsItem();
    void OnSongItemClicked(const SongDataModel& song);
    void OnTryToBuySong(SongItemView& item);
    void ReplayLastSong();
    // Plays a rewarded promotion; watched to its end it pays the configuration's videoAdsReward.
    void ShowRewardVideo();
    void CheckDailyReward();
    // The song the last-played item shows: the session's last level, else the catalog's song
    // (all, hot and new) whose storeID is the game state's lastPlaySongID, else the first whose
    // storeID occurs in it, else the catalog's first song.
    void ShowLastPlayedSong();

    const char* TypeName() const override { return "HomeSceneController"; }

private:
    struct Carried {
        float scrollOffset { 0 };
        std::string tipKey;
    };

    Platform::Routine C_SpawnSongs();
    void LayOutSongs();
    Platform::Routine C_ShowFullscreenAdLater();
    void ShowRandomTip();
    void ShowRewardOffer();
    SongItemView& CreateSongItem(const SongDataModel& song, int index);
};

} // namespace Velto::Pellora
