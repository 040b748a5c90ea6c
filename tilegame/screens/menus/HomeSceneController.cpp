#include "tilegame/screens/menus/HomeSceneController.h"

#include "content/GameManager.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragScroll.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/Widgets.h"
#include "progression/AchievementHelper.h"
#include "progression/DailyReward.h"
#include "progression/FullscreenAds.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/menus/LastPlayItem.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/SongPlay.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include <algorithm>
#include <random>

namespace Velto::Pellora {

using namespace Platform;

void HomeSceneController::Start()
{
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    if (!config.enableTips)
        if (GameObject* tips = TipsObj.Get())
            tips->SetActive(false);
    StartRoutine(C_SpawnSongs());
    if (config.videoAdsReward != 0)
        if (Label* caption = lblDiamondReward.Get())
            if (LocalizedFormat* text = caption->GetGameObject().GetComponent<LocalizedFormat>())
                text->Set("home_video_reward", std::to_string(config.videoAdsReward));
    ShowRewardOffer();
    // A build for a new window shape carries on the home the player has seen: what its first
    // showing offers has been offered.
    if (ReplacesEarlierBuild())
        return;
    StartRoutine(C_ShowFullscreenAdLater());
    CheckDailyReward();
}

std::any HomeSceneController::Keep() const
{
    Carried kept;
    if (const DragScroll* scroll = songsScroll.Get())
        kept.scrollOffset = scroll->Offset();
    if (const LocalizedLabel* tip = lbTips ? lbTips->GetGameObject().GetComponent<LocalizedLabel>() : nullptr)
        kept.tipKey = tip->Key();
    return kept;
}

Routine HomeSceneController::C_SpawnSongs()
{
    // A first showing makes its rows in the frame after it; a build for a new window shape shows
    // them at once, as the earlier build had them, and lays them out again once they have started.
    const bool atOnce = ShownInPlace();
    if (!atOnce)
        co_await NextFrame {};
    SpawnSongsItem();
    if (atOnce)
        LayOutSongs();
    co_await NextFrame {};
    LayOutSongs();
}

void HomeSceneController::LayOutSongs()
{
    if (TableLayout* table = uiTable.Get())
        table->Layout();
    // The songs stand where the player had scrolled them in the earlier build.
    if (const auto* kept = std::any_cast<Carried>(&Kept()))
        if (DragScroll* scroll = songsScroll.Get())
            scroll->SetOffset(kept->scrollOffset);
}

// The configuration may ask for a full-screen advert a moment after home first shows.
Routine HomeSceneController::C_ShowFullscreenAdLater()
{
    co_await WaitForRealSeconds { FULLSCREEN_AD_DELAY_SECONDS };
    const std::vector<bool>& wanted = GameManager::Instance().GameConfigs().showFullscreenAds;
    if (!wanted.empty() && wanted[0])
        ShowFullscreenAd(GetEngine(), "HOME");
}

void HomeSceneController::SpawnSongsItem()
{
    if (!songContainer)
        return;
    const StoreDataModel& store = GameManager::Instance().StoreData();
    int number = 0;
    for (const SongDataModel& song : store.listHotSongs)
        listHotSongItems.emplace_back(&CreateSongItem(song, ++number));
    for (const SongDataModel& song : store.listNewSongs)
        listNewSongItems.emplace_back(&CreateSongItem(song, ++number));
    // The spacer is one row's room below the last row, as on the song list, so the last row
    // can be dragged up clear of the area's bottom edge.
    if (GameObject* container = songContainer.Get())
        Ui::CreatePanel(*container, "Spacer", { SongItemView::ROW_HEIGHT, SongItemView::ROW_HEIGHT }, Color::Clear());
}

void HomeSceneController::OnShown()
{
    shouldProcessSongItemClick = true;
    const auto* kept = std::any_cast<Carried>(&Kept());
    if (LocalizedLabel* tip = lbTips ? lbTips->GetGameObject().GetComponent<LocalizedLabel>() : nullptr; ShownInPlace() && kept && tip)
        tip->SetKey(kept->tipKey); // the same tip, not a new one
    else
        ShowRandomTip();
    ShowLastPlayedSong();
    ShowRewardOffer();
    // Improved stars or a bought song show at once.
    for (const auto* list : { &listHotSongItems, &listNewSongItems })
        for (const auto& handle : *list)
            if (SongItemView* item = handle.Get())
                item->RefreshItemView();
    ShowUnlockedSongsLeftUnseen();
}

void HomeSceneController::ShowRewardOffer()
{
    // Offered only while a rewarded promotion can be played: the player may have turned
    // promotions off at the hub, and a game without an advertising service has none.
    const AdService* ads = AdService::Of(GetEngine());
    const bool ready = GameManager::Instance().GameConfigs().videoAdsReward > 0 && ads && ads->IsReady(REWARDED_PLACEMENT);
    if (Button* button = btnRewardVideo.Get())
        button->GetGameObject().SetActive(ready);
}

void HomeSceneController::ShowRewardVideo()
{
    Log::Info("Reward ads in HOME");
    AdService* ads = AdService::Of(GetEngine());
    if (!ads || !ads->IsReady(REWARDED_PLACEMENT)) {
        Log::Info("No rewarded video to show");
        ShowRewardOffer();
        return;
    }
    ads->Show(REWARDED_PLACEMENT, [](AdShowResult result) {
        const int reward = GameManager::Instance().GameConfigs().videoAdsReward;
        if (result != AdShowResult::Completed || reward <= 0)
            return;
        ProfileHelper& profile = ProfileHelper::Instance();
        profile.SetCurrentDiamond(profile.CurrentDiamond() + reward);
        Log::Info("Video reward in HOME: " + std::to_string(reward) + " diamonds");
    });
}

void HomeSceneController::ShowRandomTip()
{
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    LocalizedLabel* tip = lbTips ? lbTips->GetGameObject().GetComponent<LocalizedLabel>() : nullptr;
    if (!config.enableTips || config.tipsKey.empty() || !tip)
        return;
    std::uniform_int_distribution<std::size_t> pick(0, config.tipsKey.size() - 1);
    tip->SetKey(config.tipsKey[pick(GetEngine().Random())]);
}

void HomeSceneController::ShowLastPlayedSong()
{
    LastPlayItem* item = itemLastPlay.Get();
    if (!item)
        return;
    GameManager& game = GameManager::Instance();
    if (const SessionDataModel* session = game.SessionData(); session && !session->lastLevel.songData.storeID.empty()) {
        item->SetModel(session->lastLevel.songData);
        return;
    }
    // The catalog keeps hot and new songs in lists of their own: look through all three, in
    // catalog order, as the song list shows them.
    const std::vector<SongDataModel> songs = SongListView::AllSongs(game.StoreData());
    if (songs.empty()) {
        Log::Warning("Can't get song list from store data, can't display last play item");
        return;
    }
    const GameDataModel* state = game.GameData();
    const std::string lastId = state ? state->lastPlaySongID : std::string();
    // The id is stored whole, so it is matched whole first: "song1" occurs in "song10" too.
    auto found = std::find_if(songs.begin(), songs.end(), [&](const SongDataModel& song) { return !lastId.empty() && song.storeID == lastId; });
    if (found == songs.end() && !lastId.empty())
        found = std::find_if(songs.begin(), songs.end(),
            [&](const SongDataModel& song) { return !song.storeID.empty() && lastId.find(song.storeID) != std::string::npos; });
    item->SetModel(found != songs.end() ? *found : songs.front());
}

void HomeSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void HomeSceneController::OnSongItemClicked(const SongDataModel& song) { StartSongFromList(song, shouldProcessSongItemClick, "HOME"); }

void HomeSceneController::OnTryToBuySong(SongItemView& item) { TryToBuySong(item); }

void HomeSceneController::ReplayLastSong()
{
    SessionDataModel* session = GameManager::Instance().SessionData();
    const LastPlayItem* item = itemLastPlay.Get();
    if (session && !session->lastLevel.songData.storeID.empty()) {
        session->currentLevel = session->lastLevel;
    } else if (session && item && item->Model()) {
        session->currentLevel = LevelDataModel {};
        session->currentLevel.songData = *item->Model();
    } else {
        return;
    }
    SceneManager::Instance().OpenScene(Scenes::MainGame, {}, SceneChange::Instant);
}

void HomeSceneController::CheckDailyReward()
{
    Preferences& prefs = GetEngine().Prefs();
    const DailyRewardCheck check = DailyRewardCheck::Evaluate(prefs.GetString(DailyRewardCheck::KEY_DAILY_REWARD),
        LocalDateTime::FromUnix(Utils::WallClock::Current().UnixNow()));
    if (check.outcome != DailyRewardCheck::Outcome::Offer)
        return;
    SceneManager::Instance().OpenPopup(Scenes::DailyRewardPopUp, check.offerText);
    AchievementHelper::Instance().ResetAchievementsWithTag(DAILY_ACHIEVEMENT_TAG);
}

} // namespace Velto::Pellora
