#pragma once
// The kinds of message that travel on the bus. The numbers are stable: they are what the kinds
// were numbered when they were first sent, and gaps are numbers no kind uses.

#include <cstdint>

namespace Velto::Utils::MessageBus {

enum class MessageBusType : std::int32_t {
    NONE = 0,
    LevelStart = 1,
    LevelEnd = 2,
    PlayerPosition = 3,
    PointAdded = 4,
    LoggedInFacebook = 5,
    LoggedOutFacebook = 6,
    UserDataConflicted = 7,
    UserDataConflictSolved = 8,
    UserDataChanged = 9,
    GameDataChanged = 10,
    AchievementDataChanged = 11,
    XPChanged = 12,
    LifeChanged = 13,
    DiamondChanged = 14,
    UserLevelChanged = 15,
    UserPlayRecordChanged = 16,
    TimeLifeCountDown = 17,
    FacebookUserDataReceived = 18,
    NativeAdItemLoaded = 22,
    LanguageChanged = 23,
    NativeAdItemFailedToLoad = 24,
    OnSelectedOrUnselectedInviteFriend = 26,
    OnUserDataInitialized = 27,
    CompletedLevelRanking = 28,
    OnCompletedGetGeoLocation = 29,
    CompletedPostStatusShareFacebook = 30,
    CancelPostStatusShareFacebook = 31,
    PlaySongAction = 33,
    RewardVideoDiamond = 34,
    RewardVideoPostponeAds = 35,
    Evt_Room_Join_Status = 201,
    Evt_Room_MoveTo_Gameplay = 202,
    Evt_Room_Sync_Status = 203,
    Evt_Room_Error_To_Play = 204,
    Evt_Room_Ready_To_Play = 205,
    Evt_Room_Finish = 206,
    Evt_SyncBehaviorToRoom = 207,
    Evt_Room_Chat = 208,
    Evt_Kick_out = 209,
    Evt_HasError = 1000,
    Evt_Online_Disconnect = 2000,
    OnMeDieOnline = 2001,
};

} // namespace Velto::Utils::MessageBus
