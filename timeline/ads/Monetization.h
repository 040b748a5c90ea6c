#pragma once
// The advert facade: providers register their operations in its events when they set up, and
// callers show or hide adverts without knowing who serves them. A data asset ("Monetization");
// its events and validators belong to the current engine (a test's engine starts with none),
// whether or not the asset is shipped.
//
//     Ovo::Monetization::Show({ AdType::BANNER_BOTTOM });   // one provider, picked at random
//     Ovo::Monetization::ShowRewardVideo(completed, skipped, cancelled);

#include "timeline/framework/ScriptableSingleton.h"

#include <functional>
#include <random>
#include <vector>

namespace Ovo {

enum class AdType { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2 };
enum class AdSize { BANNER = 0, SMART_BANNER = 1, IAB_BANNER = 2, LEADERBOARD = 3, MEDIUM_RECTANGLE = 4 };

using AdTypes = std::vector<AdType>;
using Callback = std::function<void()>;
// Shows a rewarded video when it has one loaded: true when it did.
using RewardVideoHandler = std::function<bool(Callback completed, Callback skipped, Callback cancelled)>;

class Monetization final : public ScriptableSingleton<Monetization> {
public:
    bool showOvoLog { false };
    bool showDummyClient { false };

    // Multicast lists, called in registration order.
    struct Events {
        std::vector<std::function<void(const AdTypes&)>> onShowingAds;
        std::vector<std::function<void(const AdTypes&)>> onHidingAds;
        std::vector<Callback> onVideoShowing;
        std::vector<RewardVideoHandler> onRewardVideoShowing;
        std::vector<Callback> onAdInitialize;
        std::vector<std::function<bool()>> onVideoValidate;
        std::vector<std::function<bool()>> onRewardVideoValidate;
        std::mt19937 random { std::random_device {}() };
    };
    static Events& events();

    static void Show(const AdTypes& types);
    static void Hide(const AdTypes& types);
    static void ShowVideo();
    static void ShowRewardVideo(Callback completed, Callback skipped, Callback cancelled);
    static bool isVideoAvaiable();
    static bool isRewardVideoAvaiable();
    // The providers' logs are on (false without the asset).
    static bool LogsOn();

    void OnInitialized() override;
    void ReadAsset(const Json& asset) override;
};

} // namespace Ovo
