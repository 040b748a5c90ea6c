#pragma once
// The house advertising provider: what the advertising service shows when the game has no
// advertising network, namely its own promotions. Banners are a strip naming one promotion;
// interstitials and the "video" placement are a full-screen promotion with a countdown that
// the player may skip after a moment; rewarded videos are the same without the skip, and only
// one watched to its end earns its reward (a close button leaves it early, without).
//
// A promotion is whatever the app hands in: a title, a line under it and an animated preview
// (a catalog song with a few seconds of its tiles, the other game mode). Interstitials stay off
// unless the settings turn them on; the player's setting PREF_PROMOTIONS_OFF turns every
// promotion off, banners included.
//
// Owned by the engine as its AdService. The full-screen overlay and the banner are persistent
// scene objects drawn over everything on the UI layer, held by handles, so a scene load or the
// engine's end never leaves a dangling reference; a unit's notifications run one frame after
// their cause through the provider's runner object.

#include "platform/ads/AdService.h"
#include "platform/core/Math.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {

class GameObject;
class HouseAdsRunner;

struct Promotion {
    std::string title;
    std::string line;
    // Builds the animated preview under `area`, centred on it, within `size` UI units.
    std::function<void(GameObject& area, Vec2 size)> preview;
};

struct HouseAdsSettings {
    bool interstitials { false }; // the "video" placement and interstitial units
    float videoSeconds { 5 };     // how long a skippable promotion runs
    float skipAfterSeconds { 2 }; // when its skip button appears
    float rewardedSeconds { 10 }; // how long a rewarded promotion must be watched
};

class HouseAds final : public AdService {
public:
    static constexpr const char* PREF_PROMOTIONS_OFF = "promotionsOff";
    static constexpr int SORTING_BASE = 60000; // above the scene kit's pop-ups and loading indicator

    explicit HouseAds(Engine& engine, HouseAdsSettings settings = {});
    ~HouseAds() override;

    // Where the promotions come from; asked each time one is shown, taken in turn.
    void SetPromotions(std::function<std::vector<Promotion>()> source);
    bool PromotionsOn() const;
    void SetPromotionsOn(bool on);
    const HouseAdsSettings& Settings() const { return settings; }
    HouseAdsSettings& Settings() { return settings; }
    // A full-screen promotion is on screen.
    bool IsShowing() const;
    // The full-screen overlay and the banner, while shown (for tests and the UI trace).
    GameObject* Overlay() const;
    GameObject* Banner() const;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(AdShowResult)> finished = {}) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    std::unique_ptr<AdUnit> CreateUnit(const AdUnitRequest& request) override;

    // Whether a unit of this format could be loaded now.
    bool CanServe(AdFormat format) const;
    // Shows a full-screen promotion; false when none can be shown now.
    bool ShowFullScreen(AdFormat format, std::function<void(AdShowResult)> finished);
    void ShowBannerAt(BannerPosition position);
    // Runs `action` on the next frame (never inside the caller).
    void Later(std::function<void()> action);

private:
    bool HasPromotion() const;
    Promotion NextPromotion();
    HouseAdsRunner& Runner();

    Engine& engine;
    HouseAdsSettings settings;
    std::function<std::vector<Promotion>()> source;
    bool initialized { false };
    std::size_t nextPromotion { 0 };
    Handle<HouseAdsRunner> runner;
    Handle<GameObject> overlay;
    Handle<GameObject> banner;
};

} // namespace Velto::Platform
