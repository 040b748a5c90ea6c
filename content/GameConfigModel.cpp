/*
 * Builds a GameConfigModel from the parsed settings object, one key at a time. The model starts
 * with the defaults given in its declaration, and a key that is missing or unusable leaves its
 * default standing, so even an empty object gives a complete configuration. The conversion goes
 * one way: nothing here writes the settings back to JSON.
 */
#include "content/GameConfigModel.h"

#include "tilegame/model/LenientJson.h"

namespace Velto::Pellora {

GameConfigModel GameConfigModel::FromJson(const Json& object)
{
    GameConfigModel m;
    // Binds the source object and the log label once, so each line below only pairs a key with its
    // field. The field's own type, deduced through auto&, selects the conversion, from a plain int
    // to a list of strings.
    auto read = [&](std::string_view key, auto& field) { LenientJson::Read(object, key, field, "config"); };
    // A setting added to the struct also needs a line here; without one it silently stays at its
    // default whatever the file says.
    read("configVersion", m.configVersion);
    read("TIME_DISCONNECT_ALLOW", m.TIME_DISCONNECT_ALLOW);
    read("ONLINE_URL_SERVER", m.ONLINE_URL_SERVER);
    read("maxLifeLinkedUser", m.maxLifeLinkedUser);
    read("maxLifeGuestUser", m.maxLifeGuestUser);
    read("secondsPerLife", m.secondsPerLife);
    read("sessionTime", m.sessionTime);
    read("rubyForOnline", m.rubyForOnline);
    // The key has to stay as the settings file spells it: under another spelling the value is not
    // found and the field remains 1.0.
    read("pecentRewardOnline", m.pecentRewardOnline);
    read("onesignal_app_id", m.onesignal_app_id);
    read("google_project_id", m.google_project_id);
    read("mopub_ids", m.mopub_ids);
    read("mopub_reward_ids", m.mopub_reward_ids);
    read("adsInterval", m.adsInterval);
    read("priorityMopub", m.priorityMopub);
    read("nativeAdsSlot1", m.nativeAdsSlot1);
    read("nativeAdsSlot2", m.nativeAdsSlot2);
    read("indexNativeAds", m.indexNativeAds);
    read("flagOnline", m.flagOnline);
    read("videoAdsReward", m.videoAdsReward);
    read("lives_exchange_values", m.lives_exchange_values);
    read("lives_exchange_prices", m.lives_exchange_prices);
    read("ga_ids", m.ga_ids);
    read("showFullscreenAds", m.showFullscreenAds);
    read("adsMessages", m.adsMessages);
    read("adsImages", m.adsImages);
    read("adsURL", m.adsURL);
    read("eventsURL", m.eventsURL);
    read("storeDataURL", m.storeDataURL);
    read("achievementPropertiesURL", m.achievementPropertiesURL);
    read("achievementURL", m.achievementURL);
    read("localizationURL", m.localizationURL);
    read("maxDiamondPerGame", m.maxDiamondPerGame);
    read("diamondChance", m.diamondChance);
    read("maxContinuePerGame", m.maxContinuePerGame);
    read("startingPriceToContinue", m.startingPriceToContinue);
    read("scoreToDropDiamond", m.scoreToDropDiamond);
    read("speedToDropDiamond", m.speedToDropDiamond);
    read("TIME_SYNC_LIMIT", m.TIME_SYNC_LIMIT);
    read("onlineChallenge", m.onlineChallenge);
    read("dailyrewardLives", m.dailyrewardLives);
    read("dailyrewardDiamonds", m.dailyrewardDiamonds);
    read("defaultSpeedTable", m.defaultSpeedTable);
    read("enableTips", m.enableTips);
    read("tipsKey", m.tipsKey);
    read("ratingCondition", m.ratingCondition);
    read("urlCrossPromotion", m.urlCrossPromotion);
    read("crossPromotionIngame", m.crossPromotionIngame);
    read("crossDefault", m.crossDefault);
    read("enableNativeAdsHomeScreen", m.enableNativeAdsHomeScreen);
    return m;
}

} // namespace Velto::Pellora
