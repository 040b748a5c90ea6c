#pragma once
// Names and numbers of the tile game's scenes. GetSceneName answers the scene name of a value,
// or "InvalidScene" for a value outside 1..29 (and for the numbers no scene uses).

#include "progression/Scenes.h"

#include <array>
#include <string>

namespace Velto::Pellora {

struct ProjectConstants {
    // The numbers of Scenes as plain integers, for code that stores or compares them as such.
    struct SceneIDs {
        static constexpr int ScenesManager = 0, SSEmpty = 1, ContinuePopup = 2, Loading = 3, MainGame = 4, HomeUI = 5, MainMenu = 6, ResultUI = 7,
                             SettingUI = 8, SplashScreen = 9, AdsPopup = 10, AchievementListUI = 11, FeedbackPopup = 12, SongList = 13,
                             MessageBoxPopup = 14, LeaderBoard = 15, LivesPopup = 16, DailyRewardPopUp = 18, ChooseLanguagePopUp = 19,
                             LevelRanking = 20, InviteFriends = 21, MessageInviteFriends = 22, ShareFacebookPopUp = 23, RatePopUp = 25,
                             SongUnlockedPopup = 26, JoinRoom = 27, OnlineMainGame = 28, ResultOnlinePopUp = 29, END = 30;
    };

    struct SceneNames {
        static constexpr const char* INVALID_SCENE = "InvalidScene";
        // Indexed by the Scenes number; the unused numbers hold INVALID_SCENE.
        static const std::array<const char*, 31> ScenesNameArray;

        static std::string GetSceneName(Scenes scene);
    };
};

inline std::string GetName(Scenes scene) { return ProjectConstants::SceneNames::GetSceneName(scene); }

} // namespace Velto::Pellora
