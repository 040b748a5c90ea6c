/*
 * Fills the home screen from the catalog and turns a press on it into a started song. Start queues
 * the coroutine that makes the rows and then checks the daily reward, while OnShown renews the
 * tip, the last played song and the row texts. Both ways into a game, a row click and the replay
 * button, first write the session's currentLevel and then open MainGame, so the level is in place
 * before the scene changes. The catalog, configuration and session all come from GameManager.
 */
#include "progression/menuscreens/HomeSceneController.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/Widgets.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/menuscreens/DailyReward.h"
#include "progression/menuscreens/LastPlayItem.h"

#include <algorithm>
#include <random>

namespace Velto::Pellora {

using namespace Platform;

void HomeSongItem::RefreshItemView()
{
    // Index 3 gives "3.  " and the name, with the author on a second line.
    if (Label* title = lbTitle.Get())
        title->text = std::to_string(index) + ".  " + model.name + "\n" + model.author;
}

void HomeSongItem::OnSongSelected()
{
    if (HomeSceneController* screen = home.Get())
        screen->OnSongItemClicked(model);
}

void HomeSceneController::Start()
{
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    if (!config.enableTips)
        if (GameObject* tips = TipsObj.Get())
            tips->SetActive(false);
    StartRoutine(C_SpawnSongs());
    CheckDailyReward();
}

Routine HomeSceneController::C_SpawnSongs()
{
    // Rows are made one frame after Start and laid out one frame later, when they and the spacer
    // all exist. An OnShown that runs before then finds both lists empty and refreshes no row.
    co_await NextFrame {};
    SpawnSongsItem();
    co_await NextFrame {};
    if (TableLayout* table = uiTable.Get())
        table->Layout();
}

void HomeSceneController::SpawnSongsItem()
{
    // CreateSongItem dereferences the container, so this check has to come before the loops.
    if (!songContainer)
        return;
    const StoreDataModel& store = GameManager::Instance().StoreData();
    // One count runs through both lists: with three hot songs, the first new one is number 4. A
    // song in both lists gets two rows.
    int number = 0;
    for (const SongDataModel& song : store.listHotSongs)
        listHotSongItems.emplace_back(&CreateSongItem(song, ++number));
    for (const SongDataModel& song : store.listNewSongs)
        listNewSongItems.emplace_back(&CreateSongItem(song, ++number));
    if (GameObject* container = songContainer.Get())
        Ui::CreateNode(*container, "Spacer");
}

void HomeSceneController::OnShown()
{
    // A started song leaves this flag false; without setting it again, row clicks would do nothing
    // after the player comes back.
    shouldProcessSongItemClick = true;
    ShowRandomTip();
    ShowLastPlayedSong();
    // Improved stars or a bought song show at once.
    for (const auto* list : { &listHotSongItems, &listNewSongItems })
        for (const auto& handle : *list)
            if (HomeSongItem* item = handle.Get())
                item->RefreshItemView();
}

void HomeSceneController::ShowRandomTip()
{
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    LocalizedLabel* tip = lbTips ? lbTips->GetGameObject().GetComponent<LocalizedLabel>() : nullptr;
    // The empty check also protects the range below, where size() - 1 would wrap round to a huge
    // index. Five keys give picks from 0 to 4.
    if (!config.enableTips || config.tipsKey.empty() || !tip)
        return;
    static thread_local std::minstd_rand random { std::random_device {}() };
    std::uniform_int_distribution<std::size_t> pick(0, config.tipsKey.size() - 1);
    tip->SetKey(config.tipsKey[pick(random)]);
}

void HomeSceneController::ShowLastPlayedSong()
{
    LastPlayItem* item = itemLastPlay.Get();
    if (!item)
        return;
    GameManager& game = GameManager::Instance();
    // A last level without a storeID counts as none, and the catalog is tried instead.
    if (const SessionDataModel* session = game.SessionData(); session && !session->lastLevel.songData.storeID.empty()) {
        item->SetModel(session->lastLevel.songData);
        return;
    }
    const std::vector<SongDataModel>& songs = game.StoreData().listAllSongs;
    if (songs.empty()) {
        Log::Warning("Can't get song list from store data, can't display last play item");
        return;
    }
    const GameDataModel* state = game.GameData();
    const std::string lastId = state ? state->lastPlaySongID : std::string();
    // The saved ID only has to contain the storeID, and the first match in catalog order wins.
    // Empty storeIDs are skipped because an empty string is found in any text.
    auto found = lastId.empty() ? songs.end() : std::find_if(songs.begin(), songs.end(), [&](const SongDataModel& song) {
        return !song.storeID.empty() && lastId.find(song.storeID) != std::string::npos;
    });
    item->SetModel(found != songs.end() ? *found : songs.front());
}

void HomeSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

void HomeSceneController::OnSongItemClicked(const SongDataModel& song)
{
    Utils::LivesManager& lives = Utils::LivesManager::Instance();
    // Lives are checked before the lock, so a player without lives gets the recharge offer even on
    // a locked song.
    if (!lives.CanPlaySong()) {
        lives.SuggestRechargeLives();
        return;
    }
    // A locked song waits for its stars or its purchase on the song list.
    const std::vector<std::string>* bought = ProfileHelper::Instance().ListBoughtSongs();
    const bool owned = bought && std::find(bought->begin(), bought->end(), song.storeID) != bought->end();
    // With 15 stars a song that needs 20 is refused unless it was bought; exactly 20 stars are
    // enough.
    if (song.starsToUnlock > HighScoreManager::Instance().TotalStars() && !owned)
        return;
    if (!shouldProcessSongItemClick)
        return;
    // Cleared only after the checks above have passed, so a refused click leaves the rows usable,
    // while a second quick click cannot open the game twice.
    shouldProcessSongItemClick = false;
    if (SessionDataModel* session = GameManager::Instance().SessionData()) {
        session->currentLevel = LevelDataModel {};
        session->currentLevel.songData = song;
    }
    SceneManager::Instance().OpenScene(Scenes::MainGame, {}, false);
}

void HomeSceneController::ReplayLastSong()
{
    SessionDataModel* session = GameManager::Instance().SessionData();
    const LastPlayItem* item = itemLastPlay.Get();
    // A replay copies the whole last level; the fallback starts from a blank level and sets only
    // the song on display. With neither, no scene is opened.
    if (session && !session->lastLevel.songData.storeID.empty()) {
        session->currentLevel = session->lastLevel;
    } else if (session && item && item->Model()) {
        session->currentLevel = LevelDataModel {};
        session->currentLevel.songData = *item->Model();
    } else {
        return;
    }
    SceneManager::Instance().OpenScene(Scenes::MainGame, {}, false);
}

void HomeSceneController::CheckDailyReward()
{
    Preferences& prefs = GetEngine().Prefs();
    const DailyRewardCheck check = DailyRewardCheck::Evaluate(prefs.GetString(DailyRewardCheck::KEY_DAILY_REWARD),
        LocalDateTime::FromUnix(Utils::WallClock::Current().UnixNow()));
    if (check.outcome != DailyRewardCheck::Outcome::Offer)
        return;
    SceneManager::Instance().OpenPopup(Scenes::DailyRewardPopUp, check.offerText);
    // The daily achievements are reset only together with an offer, so a start that brings none
    // keeps their progress.
    AchievementHelper::Instance().ResetAchievementsWithTag(DAILY_ACHIEVEMENT_TAG);
}

} // namespace Velto::Pellora
