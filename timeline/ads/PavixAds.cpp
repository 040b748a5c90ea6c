#include "timeline/ads/PavixAds.h"

#include "platform/core/Log.h"
#include "timeline/framework/StringExtensions.h"

namespace Ovo {

void PavixAds::OnInitialized()
{
    ScriptableSingleton::OnInitialized();
    Monetization::events().onAdInitialize.push_back([] {
        Velto::Platform::Log::Info(String::color("QvPavixAds Initialized.", String::BLUE));
        Monetization::Events& events = Monetization::events();
        events.onRewardVideoShowing.push_back([](Callback, Callback, Callback) { return false; });
        events.onVideoShowing.push_back([] {});
        // Replaces whatever an earlier provider registered: the facade then reads no video as
        // available, even one loaded elsewhere.
        events.onVideoValidate = { [] { return false; } };
        events.onRewardVideoValidate = { [] { return false; } };
    });
}

void PavixAds::ReadAsset(const Json& asset)
{
    pavixIdAndroid = asset.value("pavixIdAndroid", pavixIdAndroid);
    pavixIdIos = asset.value("pavixIdIos", pavixIdIos);
}

} // namespace Ovo
