#pragma once
// The provider for the engine's own advertising service, a placeholder: it registers handlers
// that show nothing and makes every video read as unavailable. A data asset ("PavixAds") with
// the service's game ids per platform. The video adverts the player actually sees go to the
// service directly (the song's end, the hub's button, BannerAds).

#include "timeline/ads/Monetization.h"

#include <string>

namespace Ovo {

class PavixAds final : public ScriptableSingleton<PavixAds> {
public:
    static constexpr const char* rewardPlacementId = "rewardedVideo";
    static constexpr const char* videoPlacementId = "video";

    std::string pavixIdAndroid;
    std::string pavixIdIos;

    bool isVideoAvaiable() const { return false; }
    bool isRewardVideoAvaiable() const { return false; }

    void OnInitialized() override;
    void ReadAsset(const Json& asset) override;
};

} // namespace Ovo
