#pragma once
// The state of the running app: the song being played and the one before it, and the menu
// badges. Never stored; start-up gives GameManager a fresh one.

#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/SongDataModel.h"

#include <vector>

namespace Velto::Pellora {

struct SessionDataModel {
    LevelDataModel currentLevel;
    LevelDataModel lastLevel;          // set from currentLevel when a run's result is recorded
    LevelDataModel currentLevelOnline; // online play
    bool needAttentionAchievement { false };
    bool needAttentionSongList { false };
    // Songs a result unlocked that the player left before their pop-up showed: the next song
    // list, home or result screen shows them.
    std::vector<SongDataModel> unlockedSongsToShow;
};

} // namespace Velto::Pellora
