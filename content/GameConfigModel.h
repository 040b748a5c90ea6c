#pragma once
// The game's behaviour settings, shipped as the resource "config" (JSON whose keys are these
// field names). A member missing from the file keeps the value given here. Owned by GameManager
// for the whole run; a few Parts write back into it (the lives offers, the recharge time).

#include "tilegame/model/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velto::Pellora {

struct GameConfigModel {
    int configVersion { 0 };
    std::int64_t TIME_DISCONNECT_ALLOW { 3600 }; // online play
    std::string ONLINE_URL_SERVER;               // online play
    int maxLifeLinkedUser { 0 };                 // life cap of a player with a linked account
    int maxLifeGuestUser { 0 };                  // life cap of a guest
    int secondsPerLife { 0 };                    // recharge time of one life
    int sessionTime { 30 };                      // online play
    int rubyForOnline { 2 };                     // online play
    float pecentRewardOnline { 1.0f };           // online play
    std::string onesignal_app_id;                // push notifications
    std::string google_project_id;               // push notifications
    std::vector<std::string> mopub_ids;          // advert units
    std::vector<std::string> mopub_reward_ids;   // rewarded-video units
    float adsInterval { 0 };
    std::vector<bool> priorityMopub;
    std::vector<std::string> nativeAdsSlot1;
    std::vector<std::string> nativeAdsSlot2;
    std::vector<int> indexNativeAds;
    bool flagOnline { true };
    int videoAdsReward { 0 };               // diamonds for one rewarded video
    std::vector<int> lives_exchange_values; // lives offered for diamonds
    std::vector<int> lives_exchange_prices; // diamond price of each offer
    std::vector<std::string> ga_ids;        // analytics
    std::vector<bool> showFullscreenAds;
    std::vector<std::string> adsMessages; // in-house adverts
    std::vector<std::string> adsImages;
    std::vector<std::string> adsURL;
    std::string eventsURL;
    std::string storeDataURL;
    std::string achievementPropertiesURL;
    std::string achievementURL;
    std::string localizationURL;
    int maxDiamondPerGame { 0 };       // diamond tiles per run at most
    float diamondChance { 0 };         // chance of a diamond tile
    int maxContinuePerGame { 0 };      // continues in one run
    int startingPriceToContinue { 0 }; // the n-th continue costs this to the power n
    int scoreToDropDiamond { 0 };      // score from which diamond tiles may appear
    float speedToDropDiamond { 0 };
    float TIME_SYNC_LIMIT { 0.1f }; // online play
    bool onlineChallenge { true };
    std::vector<int> dailyrewardLives; // one per day of the daily reward
    std::vector<int> dailyrewardDiamonds;
    std::vector<float> defaultSpeedTable; // for songs that have no table of their own
    bool enableTips { false };
    std::vector<std::string> tipsKey; // localization keys of the home screen's tips
    int ratingCondition { 0 };        // rating checks to pass before the rating pop-up
    std::vector<std::string> urlCrossPromotion;
    std::vector<std::string> crossPromotionIngame;
    std::string crossDefault;
    bool enableNativeAdsHomeScreen { false };

    // Members missing or unusable keep the values above.
    static GameConfigModel FromJson(const Json& object);
};

} // namespace Velto::Pellora
