/*
 * Gives the run plain functions over the game's singletons: configuration, scores, profile,
 * achievements and piano. Most calls pass straight through and keep nothing here. Achievement
 * reports are also tallied in a service held by the current engine, so they can be read back by
 * name.
 */
#include "tilegame/play/RunServices.h"

#include "content/GameConfigModel.h"
#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Engine.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"

#include <memory>
#include <utility>
#include <vector>

namespace Velto::Pellora::RunServices {

// Looked up on each call, so the limits below follow whatever configuration the game manager holds
// at that moment.
const GameConfigModel& Config() { return GameManager::Instance().GameConfigs(); }

int MaxContinuePerGame() { return Config().maxContinuePerGame; }
int StartingPriceToContinue() { return Config().startingPriceToContinue; }
int MaxDiamondPerGame() { return Config().maxDiamondPerGame; }
float SpeedToDropDiamond() { return Config().speedToDropDiamond; }
int ScoreToDropDiamond() { return Config().scoreToDropDiamond; }
float DiamondChance() { return Config().diamondChance; }

int BestScore(const std::string& storeID) { return HighScoreManager::Instance().GetHighScore(storeID, ScoreType::Score); }

int CurrentDiamonds() { return ProfileHelper::Instance().CurrentDiamond(); }

// Reads the balance and writes back the sum, with no bounds applied here; a negative amount lowers
// it.
void AddDiamonds(int amount)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.SetCurrentDiamond(profile.CurrentDiamond() + amount);
}

void AddLives(int amount)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.SetCurrentLife(profile.CurrentLife() + amount);
}

namespace {

// A handful of properties at most, so a flat list; a report allocates nothing once its
// property has been seen.
struct AchievementReports {
    std::vector<std::pair<std::string, int>> counts;
};

// Creates the tally on first use and hands back the same one afterwards. It dereferences the
// current engine, so one must exist before any achievement is counted or read.
AchievementReports& Reports()
{
    Platform::Engine& engine = *Platform::Engine::Current();
    if (auto* reports = engine.GetService<AchievementReports>())
        return *reports;
    return engine.SetService(std::make_unique<AchievementReports>());
}

} // namespace

// Each call reports a step of 1 to the helper and adds 1 to the local tally. Three calls with one
// property leave a single entry with a count of 3.
void CountAchievement(const char* property)
{
    AchievementHelper::Instance().LogAchievement(property, 1);
    for (auto& entry : Reports().counts)
        if (entry.first == property) {
            ++entry.second;
            return;
        }
    Reports().counts.emplace_back(property, 1);
}

// A property that was never reported gives 0 and adds no entry.
int ReportedAchievementCount(std::string_view property)
{
    for (const auto& entry : Reports().counts)
        if (entry.first == property)
            return entry.second;
    return 0;
}

// The tile's own sound delay goes along with its notes, while the caller chooses the time ratio.
void PlayTileNotes(const TileData& tile, float timeRatio)
{
    Platform::Singleton<MidiPlayer>::Instance().PlayPianoNotes(&tile.notes, timeRatio, true, tile.soundDelay);
}

void PlayGameOverNote(int noteID)
{
    // A volume of -1 means the master volume.
    Platform::Singleton<MidiPlayer>::Instance().PlayPianoNote(noteID, -1);
}

} // namespace Velto::Pellora::RunServices
