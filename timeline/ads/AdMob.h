#pragma once
// The provider for a mobile advertising SDK: a top and a bottom banner, an interstitial and a
// rewarded video, each an ad unit of the platform's advertising service, requested when the
// facade sets its providers up. A data asset ("AdMob") whose ids and flags are configuration;
// the units it holds belong to its instance, so to the current engine.

#include "platform/ads/AdService.h"
#include "timeline/ads/Monetization.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ovo {

class AdMob final : public ScriptableSingleton<AdMob> {
public:
    static constexpr std::size_t adUnitIdLength = 38;

    AdSize bannerTopSize { AdSize::BANNER };
    AdSize bannerBottomSize { AdSize::BANNER };
    std::string bannerTop;
    std::string bannerBottom;
    std::string interstitial;
    std::string rewardVideo;
    bool showBannerTopOnLoaded { false };
    bool showBannerBottomOnLoaded { false };
    bool showInstertitialOnLoaded { false };
    // The advertising network's fixed start of every ad unit id (11 characters).
    std::string publisherPrefix { "house-unit-" };

    // Whether an id looks like one of the network's ad unit ids.
    bool Validate(std::string_view adUnitId) const;

    // The facade's handlers.
    void Show(const AdTypes& types);
    void Hide(const AdTypes& types);
    bool ShowRewardVideo(Callback completed, Callback skipped, Callback cancelled);
    bool RewardVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

    Velto::Platform::AdUnit* BannerView(AdType type) const { return (type == AdType::BANNER_TOP ? bannerViewTop : bannerViewBottom).get(); }
    Velto::Platform::AdUnit* Interstitial() const { return interstitialAd.get(); }

    void OnInitialized() override;
    void ReadAsset(const Json& asset) override;

private:
    void SetUp();
    void RequestBanner(AdType type);
    void RequestInterstitial();
    void RequestRewardVideo();
    static void LogIfOn(const std::string& text);

    std::unique_ptr<Velto::Platform::AdUnit> bannerViewTop;
    std::unique_ptr<Velto::Platform::AdUnit> bannerViewBottom;
    std::unique_ptr<Velto::Platform::AdUnit> interstitialAd;
    std::unique_ptr<Velto::Platform::AdUnit> rewardBasedVideo;
    Callback rewardCompleted; // the caller's reward of the video on screen
};

} // namespace Ovo
