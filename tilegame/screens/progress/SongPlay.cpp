#include "tilegame/screens/progress/SongPlay.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Localization.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/MessageBoxDataModel.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/SongNames.h"
#include "tilegame/screens/progress/SongItemView.h"

#include <algorithm>

namespace Velto::Pellora {

using Platform::Log;

bool IsBought(const std::string& storeID)
{
    const std::vector<std::string>* bought = ProfileHelper::Instance().ListBoughtSongs();
    return bought && std::find(bought->begin(), bought->end(), storeID) != bought->end();
}

bool IsSongPlayable(const SongDataModel& song)
{
    const int stars = HighScoreManager::Instance().TotalStars();
    return (song.starsToUnlock >= 0 && song.starsToUnlock <= stars) || IsBought(song.storeID);
}

bool StartSongFromList(const SongDataModel& song, bool& shouldProcessSongItemClick, const char* where)
{
    Utils::LivesManager& lives = Utils::LivesManager::Instance();
    if (!lives.CanPlaySong()) {
        lives.SuggestRechargeLives();
        return false;
    }
    if (!IsSongPlayable(song)) {
        Log::Info("Song " + song.storeID + " is locked and does not start");
        return false;
    }
    if (!shouldProcessSongItemClick)
        return false;
    shouldProcessSongItemClick = false;
    SessionDataModel* session = GameManager::Instance().SessionData();
    if (!session)
        return false;
    session->currentLevel = LevelDataModel {};
    session->currentLevel.songData = song;
    Log::Info(std::string("Play song in ") + where);
    SceneManager::Instance().OpenScene(Scenes::MainGame, {}, SceneChange::Instant);
    return true;
}

namespace {

// A text of the table with "{0}" and "{1}" filled in.
std::string Filled(std::string text, const std::string& first, const std::string& second = {})
{
    for (const auto& [mark, value] : { std::pair { "{0}", &first }, std::pair { "{1}", &second } })
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, 3, *value);
    return text;
}

// A notice with one button that closes it.
void ShowNotice(const Platform::Localization& text, std::string message)
{
    MessageBoxDataModel box(std::move(message), [] {});
    box.messageYes = text.Get("btn_ok");
    SceneManager::Instance().OpenPopup(Scenes::MessageBoxPopup, std::move(box));
}

// A shown row of the song, or null.
SongItemView* ShownRowOf(Platform::Engine& engine, const std::string& storeID)
{
    SongItemView* found = nullptr;
    engine.ForEachObjectOfType<SongItemView>([&](SongItemView& row) {
        if (!found && row.HasModel() && row.Model().storeID == storeID)
            found = &row;
    });
    return found;
}

// A box whose first button only closes it and whose second buys the row's song.
void AskToBuy(SongItemView& item, std::string message)
{
    Platform::Engine& engine = item.GetEngine();
    const Platform::Localization& text = Platform::Localization::Of(engine);
    const Platform::Handle<SongItemView> row(&item);
    SceneManager::Instance().OpenPopup(Scenes::MessageBoxPopup,
        MessageBoxDataModel(
            std::move(message), text.Get("btn_cancel"), [] {}, text.Get("btn_buy"),
            [row, song = item.Model(), &engine] {
                // The screen below may have been built again for a new window shape while the
                // box was open: the purchase goes on, on the new build's row of the song if shown.
                SongItemView* target = row.Get();
                if (!target)
                    target = ShownRowOf(engine, song.storeID);
                if (target)
                    BuySong(*target);
                else
                    BuySongRecord(song);
            }));
}

} // namespace

void TryToBuySong(SongItemView& item)
{
    if (!item.HasModel())
        return;
    const SongDataModel& song = item.Model();
    if (IsBought(song.storeID)) {
        item.RefreshItemView();
        return;
    }
    const Platform::Localization& text = Platform::Localization::Of(item.GetEngine());
    if (ProfileHelper::Instance().CurrentDiamond() < song.pricePrimary) {
        ShowNotice(text, text.Get("pu_not_enough_diamonds") + "\n" + text.Get("pu_diamonds_where"));
        return;
    }
    AskToBuy(item, Filled(text.Get("pu_buy_question"), ShownTitle(item.GetEngine(), song), std::to_string(song.pricePrimary)));
}

void ShowLockedSongHint(SongItemView& item)
{
    if (!item.HasModel())
        return;
    const SongDataModel& song = item.Model();
    const Platform::Localization& text = Platform::Localization::Of(item.GetEngine());
    const int missing = song.starsToUnlock - HighScoreManager::Instance().TotalStars();
    const std::string price = std::to_string(song.pricePrimary);
    // A song with no star threshold is only bought.
    const std::string opens = song.starsToUnlock < 0 ? Filled(text.Get("songlist_locked_buy_only"), price)
        : missing == 1                               ? Filled(text.Get("songlist_locked_one_star"), price)
                                                     : Filled(text.Get("songlist_locked_stars"), std::to_string(missing), price);
    const std::string message = ShownTitle(item.GetEngine(), song) + "\n" + opens;
    if (ProfileHelper::Instance().CurrentDiamond() < song.pricePrimary) {
        // Nothing to buy it with yet: the hint and where diamonds come from.
        ShowNotice(text, message + "\n" + text.Get("pu_diamonds_where"));
        return;
    }
    AskToBuy(item, message);
}

bool BuySongRecord(const SongDataModel& song)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    std::vector<std::string>* bought = profile.ListBoughtSongs();
    if (!bought || profile.CurrentDiamond() < song.pricePrimary || IsBought(song.storeID))
        return false;
    bought->push_back(song.storeID);
    profile.SetCurrentDiamond(profile.CurrentDiamond() - song.pricePrimary); // saves the profile
    Log::Info("Bought in-game item Song" + song.storeID + " x1 for " + std::to_string(song.pricePrimary) + " diamonds");
    AchievementHelper::Instance().LogAchievement("numSongPlayed", 1);
    return true;
}

bool BuySong(SongItemView& item)
{
    if (!item.HasModel())
        return false;
    // The row still shows its buy button until it redraws; a song owned already costs nothing.
    if (IsBought(item.Model().storeID)) {
        item.RefreshItemView();
        return false;
    }
    if (!BuySongRecord(item.Model()))
        return false;
    item.RefreshItemView();
    // The row opens with a small bounce as its lock gives way to its marks.
    Platform::GameObject& row = item.GetGameObject();
    Platform::Tweening::KillTweensOf(row);
    row.GetTransform().SetLocalScale({ 1, 1, 1 });
    Platform::Tweening::Scale(row, 1.05f, 0.12f).SetLoops(2, Platform::LoopType::Yoyo).SetEase(Platform::Ease::OutQuad);
    return true;
}

} // namespace Velto::Pellora
