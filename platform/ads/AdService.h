#pragma once
// The advertising service the games talk to: an engine service (one per engine, made by the
// app) with two faces. Placements, as an engine-run advert service offers them: initialise with
// a game id, ask whether a placement is ready, show it and hear how it ended, show a banner.
// Ad units, as a mobile advertising SDK offers them: request one by id, load it, show, hide and
// destroy it, and hear when it has loaded, was closed or earned its reward.
//
// No advertising SDK exists for the desktop game; HouseAds fills both faces with the game's own
// promotions, and a real SDK would be one more implementation of this interface.

#include <functional>
#include <memory>
#include <string>

namespace Velto::Platform {

class Engine;

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class BannerPosition { Top, Bottom };
// How a shown placement ended: watched to the end, left early, or never shown.
enum class AdShowResult { Completed, Skipped, Failed };

// The placements the games use.
inline constexpr const char* VIDEO_PLACEMENT = "video";
inline constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";
inline constexpr const char* BANNER_PLACEMENT = "banner";

struct AdUnitRequest {
    AdFormat format { AdFormat::Banner };
    std::string unitId;
    BannerPosition position { BannerPosition::Bottom };
    int size { 0 }; // the SDK's banner size, by its number
};

// One requested unit. Its owner destroys it by letting it go; a banner leaves the screen then.
// The notifications run on the main thread, from the frame loop, never inside the call that
// caused them, so a handler may destroy the unit.
class AdUnit {
public:
    virtual ~AdUnit() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    std::function<void()> onLoaded;
    std::function<void()> onClosed;   // the player closed it (a full-screen unit ended)
    std::function<void()> onRewarded; // a rewarded unit was watched to the end
};

class AdService {
public:
    virtual ~AdService() = default;

    // The service of this engine, or null when the app made none.
    static AdService* Of(const Engine& engine);

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // Shows a full-screen placement; `finished` hears how it ended (Failed at once when it is
    // not ready).
    virtual void Show(const std::string& placement, std::function<void(AdShowResult)> finished = {}) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;

    virtual std::unique_ptr<AdUnit> CreateUnit(const AdUnitRequest& request) = 0;
};

} // namespace Velto::Platform
