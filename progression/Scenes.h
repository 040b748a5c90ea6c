#pragma once
// The screens and pop-ups of the tile game, by the numbers they have always had; each one's
// scene name is its own name (ProjectConstants::SceneNames). Numbers the list skips are not used.

namespace Velto::Pellora {

enum class Scenes : int {
    ScenesManager = 0,
    SSEmpty = 1,
    ContinuePopup = 2,
    Loading = 3,
    MainGame = 4,
    HomeUI = 5,
    MainMenu = 6,
    ResultUI = 7,
    SettingUI = 8,
    SplashScreen = 9,
    AdsPopup = 10,
    AchievementListUI = 11,
    FeedbackPopup = 12,
    SongList = 13,
    MessageBoxPopup = 14,
    LeaderBoard = 15,
    LivesPopup = 16,
    DailyRewardPopUp = 18,
    ChooseLanguagePopUp = 19,
    LevelRanking = 20,
    InviteFriends = 21,
    MessageInviteFriends = 22,
    ShareFacebookPopUp = 23,
    RatePopUp = 25,
    SongUnlockedPopup = 26,
    JoinRoom = 27,
    OnlineMainGame = 28,
    ResultOnlinePopUp = 29,
    END = 30, // no scene
};

} // namespace Velto::Pellora
