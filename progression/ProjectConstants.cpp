/*
 * Turns a scene's number into the name the scene stack opens it by, using a table indexed directly
 * by that number.
 */
#include "progression/ProjectConstants.h"

namespace Velto::Pellora {

// Entries must stay in the numeric order of Scenes: dropping the filler at 17 or 24 would shift
// every later name.
const std::array<const char*, 31> ProjectConstants::SceneNames::ScenesNameArray {
    "ScenesManager",
    "SSEmpty",
    "ContinuePopup",
    "Loading",
    "MainGame",
    "HomeUI",
    "MainMenu",
    "ResultUI",
    "SettingUI",
    "SplashScreen",
    "AdsPopup",
    "AchievementListUI",
    "FeedbackPopup",
    "SongList",
    "MessageBoxPopup",
    "LeaderBoard",
    "LivesPopup",
    INVALID_SCENE,
    "DailyRewardPopUp",
    "ChooseLanguagePopUp",
    "LevelRanking",
    "InviteFriends",
    "MessageInviteFriends",
    "ShareFacebookPopUp",
    INVALID_SCENE,
    "RatePopUp",
    "SongUnlockedPopup",
    "JoinRoom",
    "OnlineMainGame",
    "ResultOnlinePopUp",
    "END",
};

std::string ProjectConstants::SceneNames::GetSceneName(Scenes scene)
{
    const int value = static_cast<int>(scene);
    // Both ends are excluded although the table names them, so 0 and 30 give INVALID_SCENE, while
    // 13 gives "SongList".
    if (value <= 0 || value >= static_cast<int>(Scenes::END))
        return INVALID_SCENE;
    return ScenesNameArray[static_cast<std::size_t>(value)];
}

} // namespace Velto::Pellora
