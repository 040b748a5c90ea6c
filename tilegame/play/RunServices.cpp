#include "tilegame/play/RunServices.h"

#include "content/GameConfigModel.h"
#include "content/GameManager.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"

namespace Velto::Pellora::RunServices {

const GameConfigModel& Config() { return GameManager::Instance().GameConfigs(); }

int MaxContinuePerGame() { return Config().maxContinuePerGame; }
int StartingPriceToContinue() { return Config().startingPriceToContinue; }
int MaxDiamondPerGame() { return Config().maxDiamondPerGame; }
float SpeedToDropDiamond() { return Config().speedToDropDiamond; }
int ScoreToDropDiamond() { return Config().scoreToDropDiamond; }
float DiamondChance() { return Config().diamondChance; }

int BestScore(const std::string& storeID) { return HighScoreManager::Instance().GetHighScore(storeID, ScoreType::Score); }

int CurrentDiamonds() { return ProfileHelper::Instance().CurrentDiamond(); }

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

void CountAchievement(const char* property) { AchievementHelper::Instance().LogAchievement(property, 1); }

} // namespace Velto::Pellora::RunServices
