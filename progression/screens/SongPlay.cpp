/*
 * Decides whether a song in a list may be played, starts it, and sells it for diamonds.
 * StartSongFromList puts the song into the session's current level before it opens the main game
 * scene. TryToBuySong adds to the same profile list that IsBought searches, so a bought song is
 * playable from the next check on, whatever stars it asks for.
 */
#include "progression/screens/SongPlay.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweening.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/screens/SongItemView.h"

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
    // A song asking for 20 stars opens at 25 held. A negative number never opens by stars, so such
    // a song has to be bought.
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
    // The caller's flag lets one click through; later clicks do nothing until the caller sets it
    // again.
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

bool TryToBuySong(SongItemView& item)
{
    const SongDataModel& song = item.Model();
    ProfileHelper& profile = ProfileHelper::Instance();
    std::vector<std::string>* bought = profile.ListBoughtSongs();
    // Exactly the price is enough: 50 diamonds buy a song for 50 and leave 0.
    if (!bought || !item.HasModel() || profile.CurrentDiamond() < song.pricePrimary)
        return false;
    // The row still shows its buy button until it redraws; a song owned already costs nothing.
    if (IsBought(song.storeID)) {
        item.RefreshItemView();
        return false;
    }
    // The song joins the list before the diamonds are taken, because the next call saves the
    // profile and that save must hold both.
    bought->push_back(song.storeID);
    profile.SetCurrentDiamond(profile.CurrentDiamond() - song.pricePrimary); // saves the profile
    Log::Info("Bought in-game item Song" + song.storeID + " x1 for " + std::to_string(song.pricePrimary) + " diamonds");
    AchievementHelper::Instance().LogAchievement("numSongPlayed", 1);
    item.RefreshItemView();
    // The row opens with a small bounce as its lock gives way to its marks.
    Platform::GameObject& row = item.GetGameObject();
    // A bounce still running would leave the row at a scale such as 1.03, and the new one would
    // start from there.
    Platform::Tweening::KillTweensOf(row);
    row.GetTransform().SetLocalScale({ 1, 1, 1 });
    Platform::Tweening::Scale(row, 1.05f, 0.12f).SetLoops(2, Platform::LoopType::Yoyo).SetEase(Platform::Ease::OutQuad);
    return true;
}

} // namespace Velto::Pellora
