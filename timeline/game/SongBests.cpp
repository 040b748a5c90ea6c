#include "timeline/game/SongBests.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Ovo {

namespace {

SongResult RecordInStore(const std::string& song, SongResult result)
{
    std::vector<SongBest>& songs = SongBests::instance().songs;
    auto found = std::find_if(songs.begin(), songs.end(), [&](const SongBest& each) { return each.name == song; });
    if (found == songs.end())
        found = songs.insert(songs.end(), SongBest { song, 0, 0 });
    const bool better = result.bestCombo > found->bestCombo || result.Accuracy() > found->bestAccuracy;
    found->bestCombo = std::max(found->bestCombo, result.bestCombo);
    found->bestAccuracy = std::max(found->bestAccuracy, result.Accuracy());
    result.best = *found;
    // Written at once: a best is the player's, and the game may be closed any time after it.
    if (better)
        SongBests::Save();
    return result;
}

} // namespace

int WholePercent(float share) { return static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100.0f + 1e-4f)); }

SongResult RecordSongResult(const std::string& song, int hits, int notes, int bestCombo)
{
    SongResult result { hits, notes, bestCombo, { song, bestCombo, 0 } };
    result.best.bestAccuracy = result.Accuracy();
    try {
        return RecordInStore(song, result);
    } catch (const std::exception& error) {
        // The store cannot be had (its settings or its file): the play is told on its own.
        Velto::Platform::Log::Error("Timeline: the bests of \"" + song + "\" cannot be kept: " + error.what());
        return result;
    }
}

} // namespace Ovo
