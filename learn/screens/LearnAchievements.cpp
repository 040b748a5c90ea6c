/*
 * Keeps a count of newly learnt songs in the preferences and hands it to the achievements in one
 * go once they are loaded. CountLearnedSong only adds to the count and leaves the handing over to
 * FlushLearnedSongs.
 */
#include "learn/screens/LearnAchievements.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "progression/AchievementHelper.h"

namespace Velto::Learn {

namespace {

bool AchievementsLoaded() { return Pellora::AchievementHelper::Instance().AchievementManager().GetProperty(SONG_LEARNED_PROPERTY) != nullptr; }

} // namespace

void CountLearnedSong(Platform::Engine& engine)
{
    Platform::Preferences& prefs = engine.Prefs();
    prefs.SetInt(PREF_PENDING_LEARNED_SONGS, prefs.GetInt(PREF_PENDING_LEARNED_SONGS, 0) + 1);
    prefs.Save();
    FlushLearnedSongs(engine);
}

void FlushLearnedSongs(Platform::Engine& engine)
{
    Platform::Preferences& prefs = engine.Prefs();
    const int pending = prefs.GetInt(PREF_PENDING_LEARNED_SONGS, 0);
    if (pending <= 0 || !AchievementsLoaded())
        return;
    // Cleared and saved before it is logged, so a run cut short between the two cannot count the
    // same songs twice.
    prefs.SetInt(PREF_PENDING_LEARNED_SONGS, 0);
    prefs.Save();
    Pellora::AchievementHelper::Instance().LogAchievement(SONG_LEARNED_PROPERTY, pending);
    Platform::Log::Info("Songs learnt count towards the achievements: " + std::to_string(pending));
}

} // namespace Velto::Learn
