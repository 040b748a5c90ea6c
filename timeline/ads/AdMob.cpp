/*
 * Connects the advertising facade's events to four ad units: two banners, an interstitial and a
 * rewarded video. OnInitialized only subscribes; SetUp then requests the units and registers the
 * handlers for showing, hiding and rewarding. Each unit is requested again when it closes, so a
 * next one can be loaded. The handlers look up the current instance when they run and do nothing
 * without one.
 */
#include "timeline/ads/AdMob.h"

#include "platform/core/Log.h"
#include "timeline/framework/StringExtensions.h"

namespace Ovo {

using namespace Velto::Platform;

namespace {

constexpr const char* RED = "FF0000";

const char* BannerName(AdType type) { return type == AdType::BANNER_TOP ? "TOP" : "BOTTOM"; }

AdService* Service()
{
    AdService* service = AdService::Of(CurrentEngine());
    if (!service)
        Log::Error("AdMob: the app has no advertising service; no advert will be requested");
    return service;
}

} // namespace

void AdMob::LogIfOn(const std::string& text)
{
    if (Monetization::LogsOn())
        Log::Info(text);
}

// An id passes when it contains the prefix and is exactly 38 characters long; the default prefix
// takes 11 of them, leaving 27 for the rest.
bool AdMob::Validate(std::string_view adUnitId) const
{
    return !adUnitId.empty() && adUnitId.find(publisherPrefix) != std::string_view::npos && adUnitId.size() == adUnitIdLength;
}

void AdMob::OnInitialized()
{
    ScriptableSingleton::OnInitialized();
    // The lambda captures nothing and asks for the instance when the event fires, so it holds no
    // pointer that could outlive this object.
    Monetization::events().onAdInitialize.push_back([] {
        if (AdMob* self = instance())
            self->SetUp();
    });
}

void AdMob::SetUp()
{
    // Without a service no handlers are registered either, so this provider leaves the show, hide
    // and reward events unanswered.
    if (!Service())
        return;
    RequestBanner(AdType::BANNER_TOP);
    RequestBanner(AdType::BANNER_BOTTOM);
    RequestInterstitial();
    LogIfOn("Request INTERSTITIAL!");
    RequestRewardVideo();
    LogIfOn("Request VIDEO REWARD!");

    // Handlers are appended, not replaced: a second SetUp on the same lists would have every event
    // handled twice.
    Monetization::Events& events = Monetization::events();
    events.onRewardVideoShowing.push_back([](Callback completed, Callback skipped, Callback cancelled) {
        AdMob* self = instance();
        return self && self->ShowRewardVideo(std::move(completed), std::move(skipped), std::move(cancelled));
    });
    events.onShowingAds.push_back([](const AdTypes& types) {
        if (AdMob* self = instance())
            self->Show(types);
    });
    events.onHidingAds.push_back([](const AdTypes& types) {
        if (AdMob* self = instance())
            self->Hide(types);
    });
    events.onRewardVideoValidate.push_back([] {
        const AdMob* self = instance();
        return self && self->RewardVideoLoaded();
    });
}

void AdMob::RequestBanner(AdType type)
{
    AdService* service = Service();
    if (!service)
        return;
    const bool top = type == AdType::BANNER_TOP;
    AdUnitRequest request { AdFormat::Banner, top ? bannerTop : bannerBottom, top ? BannerPosition::Top : BannerPosition::Bottom,
        static_cast<int>(top ? bannerTopSize : bannerBottomSize) };
    // Refers to the member for this position, so the new unit lands in the slot that BannerView
    // reads.
    std::unique_ptr<AdUnit>& view = top ? bannerViewTop : bannerViewBottom;
    view = service->CreateUnit(request);
    view->onLoaded = [type] {
        AdMob* self = instance();
        if (!self)
            return;
        LogIfOn(std::string("BANNER_") + BannerName(type) + " was loaded");
        // The flag is read when the banner loads, not when it is requested, and it applies again
        // to each replacement.
        const bool show = type == AdType::BANNER_TOP ? self->showBannerTopOnLoaded : self->showBannerBottomOnLoaded;
        if (AdUnit* banner = self->BannerView(type)) {
            if (show)
                banner->Show();
            else
                banner->Hide();
        }
    };
    // Runs from the unit's own notification: the replacement is made after it returns.
    view->onClosed = [type] {
        if (AdMob* self = instance())
            self->RequestBanner(type);
    };
    LogIfOn("Request BANNER");
    // Loading starts once both handlers are set, so a notification sent from within the call still
    // finds them.
    view->Load();
}

void AdMob::RequestInterstitial()
{
    AdService* service = Service();
    if (!service)
        return;
    interstitialAd = service->CreateUnit({ AdFormat::Interstitial, interstitial });
    interstitialAd->onLoaded = [] {
        AdMob* self = instance();
        if (!self)
            return;
        if (self->showInstertitialOnLoaded && self->interstitialAd) {
            // Cleared before showing, so the flag works once: the interstitial requested after
            // this one closes waits for Show instead of appearing by itself.
            self->showInstertitialOnLoaded = false;
            self->interstitialAd->Show();
        }
        LogIfOn("INTERTSTITIAL was loaded");
    };
    interstitialAd->onClosed = [] {
        if (AdMob* self = instance())
            self->RequestInterstitial();
    };
    interstitialAd->Load();
}

void AdMob::RequestRewardVideo()
{
    AdService* service = Service();
    if (!service)
        return;
    rewardBasedVideo = service->CreateUnit({ AdFormat::RewardedVideo, rewardVideo });
    rewardBasedVideo->onRewarded = [] {
        AdMob* self = instance();
        if (!self || !self->rewardCompleted)
            return;
        // The callback is taken out and the member emptied before the call. A repeated
        // notification then pays nothing, and a callback that starts another video can store its
        // own reward without it being wiped afterwards.
        const Callback completed = std::move(self->rewardCompleted);
        self->rewardCompleted = nullptr;
        completed();
    };
    // Loaded again after each showing, so the player can watch more than one.
    rewardBasedVideo->onClosed = [] {
        if (AdMob* self = instance()) {
            // A video closed without a reward drops its callback, so a later video cannot pay it.
            self->rewardCompleted = nullptr;
            self->RequestRewardVideo();
        }
    };
    rewardBasedVideo->Load();
}

void AdMob::Show(const AdTypes& types)
{
    for (AdType type : types) {
        // Interstitials are dealt with first because BannerView answers with the bottom banner for
        // any type but BANNER_TOP.
        if (type == AdType::INTERSTITIAL) {
            if (interstitialAd && interstitialAd->IsLoaded()) {
                LogIfOn(String::color("SHOW INTERSTITIAL", RED));
                interstitialAd->Show();
            } else {
                // The request is only logged, not queued: this interstitial will not appear later
                // on account of it.
                LogIfOn(std::string("INTERSTITIAL wasn't loaded.") + (interstitialAd ? " (requested, not loaded)" : " (none)"));
            }
            continue;
        }
        if (AdUnit* banner = BannerView(type)) {
            LogIfOn(String::color(String::format("SHOW BANNER_{0}", BannerName(type)), RED));
            banner->Show();
        } else {
            LogIfOn("BANNER wasn't loaded!\n Show failed.");
        }
    }
}

void AdMob::Hide(const AdTypes& types)
{
    for (AdType type : types) {
        if (type == AdType::INTERSTITIAL) {
            LogIfOn("Can't hide INTERSTITIAL");
            continue;
        }
        if (AdUnit* banner = BannerView(type)) {
            LogIfOn(String::format("HIDE BANNER_{0}", BannerName(type)));
            banner->Hide();
        } else {
            LogIfOn("BANNER wasn't loaded!\n Hide failed.");
        }
    }
}

bool AdMob::ShowRewardVideo(Callback completed, Callback, Callback)
{
    // Refusing here leaves a reward already stored untouched, and the new callback is dropped
    // without being called.
    if (!RewardVideoLoaded())
        return false;
    // Stored before the video is shown, because onRewarded pays only what it finds here.
    rewardCompleted = std::move(completed);
    rewardBasedVideo->Show();
    return true;
}

void AdMob::ReadAsset(const Json& asset)
{
    // Each member's present value is the fallback for its key, so an asset needs to name only what
    // it changes. The two sizes are read as the integer values of AdSize.
    bannerTopSize = static_cast<AdSize>(asset.value("bannerTopSize", static_cast<int>(bannerTopSize)));
    bannerBottomSize = static_cast<AdSize>(asset.value("bannerBottomSize", static_cast<int>(bannerBottomSize)));
    bannerTop = asset.value("bannerTop", bannerTop);
    bannerBottom = asset.value("bannerBottom", bannerBottom);
    interstitial = asset.value("interstitial", interstitial);
    rewardVideo = asset.value("rewardVideo", rewardVideo);
    showBannerTopOnLoaded = asset.value("showBannerTopOnLoaded", showBannerTopOnLoaded);
    showBannerBottomOnLoaded = asset.value("showBannerBottomOnLoaded", showBannerBottomOnLoaded);
    showInstertitialOnLoaded = asset.value("showInstertitialOnLoaded", showInstertitialOnLoaded);
    publisherPrefix = asset.value("publisherPrefix", publisherPrefix);
}

} // namespace Ovo
