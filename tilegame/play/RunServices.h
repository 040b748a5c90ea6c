#pragma once
// The tile run's calls into the game-wide services: the configuration, the best scores, the
// player's diamonds and lives, achievement counters and the piano. They are kept in one place
// so the run's classes read as game rules and the services can change behind them.

#include "tilegame/model/TileData.h"

#include <string>
#include <string_view>

namespace Velto::Pellora {

struct GameConfigModel;

namespace RunServices {

// The configuration; before it is loaded its members keep their initial values (0: no
// continues, no diamonds, no speed table).
const GameConfigModel& Config();
int MaxContinuePerGame();
int StartingPriceToContinue();
int MaxDiamondPerGame();
float SpeedToDropDiamond();
int ScoreToDropDiamond();
float DiamondChance();

int BestScore(const std::string& storeID);
int CurrentDiamonds();
void AddDiamonds(int amount);
void AddLives(int amount);
// Raises an achievement counter ("totalNoteHit", "totalMiss", "pickDiamondInGame") by one.
void CountAchievement(const char* property);
// How often a counter was raised through CountAchievement since the engine started. The
// achievement engine holds no definitions in this game and keeps nothing of these reports, so
// this is where they can be seen (by tests and diagnostics).
int ReportedAchievementCount(std::string_view property);

// Sounds a tapped tile's playback notes, scaled by the run's speed ratio.
void PlayTileNotes(const TileData& tile, float timeRatio);
// The low note of a lost run, at the master volume.
void PlayGameOverNote(int noteID);

} // namespace RunServices
} // namespace Velto::Pellora
