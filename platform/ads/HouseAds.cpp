/*
 * Serves the game's own promotions through both advertising faces, named placements and ad units.
 * Either way a full-screen request ends in ShowFullScreen, which builds the overlay and leaves a
 * clock on it to report the ending once, and a banner request ends in ShowBannerAt. The two share
 * one rotation of promotions, one overlay and one banner. Failure and load notices go through
 * Later, which runs them on a following frame so that no caller is called back from inside its own
 * call.
 */
#include "platform/ads/HouseAds.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

// The provider's foothold in the scene: a persistent object whose routines carry the deferred
// notifications, so they run from the frame loop and stop with the engine.
class HouseAdsRunner final : public Component {
public:
    const char* TypeName() const override { return "HouseAdsRunner"; }
};

namespace {

constexpr float COUNTDOWN_ROOM = 100; // the countdown's room at the card's right
constexpr Vec2 PREVIEW_SIZE { 380, 260 };

// Counts a full-screen promotion down, offers its skip once allowed and ends it.
class PromotionClock final : public Component {
public:
    float seconds { 5 };
    float skipAfter { -1 }; // never, for a rewarded promotion
    Label* countdown { nullptr };
    GameObject* skip { nullptr };
    std::function<void(AdShowResult)> end;

    void Update() override
    {
        elapsed += GetEngine().GetTime().unscaledDeltaTime;
        // Rounding up keeps the last second at 1 until it has fully run: with 5 seconds and 1.2
        // elapsed, 3.8 are left and 4 is shown.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, seconds - elapsed)));
        if (countdown)
            countdown->text = std::to_string(left);
        // The negative default of skipAfter fails this test, so the clock then never reveals a
        // skip button.
        if (skip && skipAfter >= 0 && elapsed >= skipAfter && !skip->ActiveSelf())
            skip->SetActive(true);
        if (elapsed >= seconds)
            Finish(AdShowResult::Completed);
    }

    void Finish(AdShowResult result)
    {
        // An empty end means the promotion has already ended, so a click and the clock running out
        // cannot both report a result.
        if (!end)
            return;
        // The callback moves to a local before the object is destroyed, and nothing after Destroy
        // touches this component's members.
        auto ending = std::move(end);
        end = nullptr;
        GetEngine().Destroy(GetGameObject());
        ending(result);
    }
    const char* TypeName() const override { return "PromotionClock"; }

private:
    float elapsed { 0 };
};

// Keeps the banner's strip across the window and its text wrapped inside it, whatever shape the
// window takes while the banner shows. On the banner's own root, so it lives as long as the strip.
class BannerFit final : public Component {
public:
    Panel* strip { nullptr };
    Label* text { nullptr };

    // Uses strip and text without a check, so both must be set before the first call.
    void Fit()
    {
        const Vec2 screen = GetEngine().ScreenSize();
        // The canvas height is fixed and the width follows the window's shape: 1080 by 1920 gives
        // a factor of 0.5625, which also stands in when the height is zero.
        const float width = 2 * CANVAS_HALF_HEIGHT * (screen.y > 0 ? screen.x / screen.y : 0.5625f);
        strip->SetSize({ width, BANNER_HEIGHT });
        text->wrapWidth = width - 2 * Theme::SPACE_S;
    }
    void OnScreenSizeChanged(Vec2) override { Fit(); }
    const char* TypeName() const override { return "BannerFit"; }

    static constexpr float BANNER_HEIGHT = 60;
};

// One requested unit, backed by the provider's shared banner and overlay. Deferred work and
// full-screen endings can outlive it, so they hold a copy of the alive token and check it before
// touching the unit.
class HouseAdUnit final : public AdUnit {
public:
    HouseAdUnit(HouseAds& provider, AdUnitRequest request) : provider(provider), request(std::move(request)) {}
    ~HouseAdUnit() override
    {
        *alive = false;
        if (request.format == AdFormat::Banner && shown)
            provider.HideBanner();
    }

    void Load() override
    {
        // With nothing to serve, the request ends quietly: onLoaded does not run and IsLoaded
        // stays as it was.
        if (!provider.CanServe(request.format))
            return;
        Notify([](HouseAdUnit& unit) {
            unit.loaded = true;
            // Runs from a copy, since the handler may destroy the unit and its onLoaded with it.
            if (const auto loaded = unit.onLoaded)
                loaded();
        });
    }
    // Asks the provider again each time, so a loaded unit stops counting as loaded once promotions
    // are turned off or run out.
    bool IsLoaded() const override { return loaded && provider.CanServe(request.format); }
    void Show() override
    {
        if (!IsLoaded())
            return;
        if (request.format == AdFormat::Banner) {
            shown = true;
            provider.ShowBannerAt(request.position);
            return;
        }
        loaded = false; // a full-screen unit is used up by its showing
        const std::shared_ptr<bool> token = alive;
        provider.ShowFullScreen(request.format, [this, token](AdShowResult result) {
            // The handlers run from copies: the owner may destroy this unit from inside them.
            if (*token && result == AdShowResult::Completed && request.format == AdFormat::RewardedVideo && onRewarded) {
                const auto rewarded = onRewarded;
                rewarded();
            }
            // The token is read again because the reward handler just above may have destroyed the
            // unit. A reward is therefore told before the closing, and a promotion left early
            // tells only the closing.
            if (*token && onClosed) {
                const auto closed = onClosed;
                closed();
            }
        });
    }
    void Hide() override
    {
        if (request.format == AdFormat::Banner && shown) {
            shown = false;
            provider.HideBanner();
        }
    }

private:
    template<typename F>
    void Notify(F action)
    {
        // The raw pointer is followed only after the token, which the closure co-owns, says the
        // unit still exists.
        provider.Later([token = alive, unit = this, action]() {
            if (*token)
                action(*unit);
        });
    }

    // Held by reference and used even in the destructor, so the provider must outlive its units.
    HouseAds& provider;
    AdUnitRequest request;
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };
    bool loaded { false };
    bool shown { false };
};

} // namespace

HouseAds::HouseAds(Engine& engine, HouseAdsSettings settings) : engine(engine), settings(settings) {}

HouseAds::~HouseAds() = default;

void HouseAds::SetPromotions(std::function<std::vector<Promotion>()> value) { source = std::move(value); }

// The preference stores "off", so a player who has never chosen reads 0 and gets promotions.
bool HouseAds::PromotionsOn() const { return engine.Prefs().GetInt(PREF_PROMOTIONS_OFF, 0) == 0; }

void HouseAds::SetPromotionsOn(bool on)
{
    engine.Prefs().SetInt(PREF_PROMOTIONS_OFF, on ? 0 : 1);
    // Takes down a banner at once; a full-screen promotion already running is left to end by
    // itself.
    if (!on)
        HideBanner();
}

// Nothing here resets the overlay handle, so this turns false only when the handle no longer finds
// its object.
bool HouseAds::IsShowing() const { return overlay.Get() != nullptr; }
GameObject* HouseAds::Overlay() const { return overlay.Get(); }
GameObject* HouseAds::Banner() const { return banner.Get(); }

void HouseAds::Initialize(const std::string& gameId, bool testMode)
{
    initialized = true;
    Log::Info("House promotions ready for " + gameId + (testMode ? " (test mode)" : ""));
}

// Calls the source afresh on every check, so the answer follows the current list and the source
// should be cheap to call.
bool HouseAds::HasPromotion() const { return source && !source().empty(); }

bool HouseAds::CanServe(AdFormat format) const
{
    if (!PromotionsOn() || !HasPromotion())
        return false;
    // The interstitials setting holds back that one format; banners and rewarded promotions ignore
    // it.
    return format != AdFormat::Interstitial || settings.interstitials;
}

bool HouseAds::IsReady(const std::string& placement) const
{
    if (placement == VIDEO_PLACEMENT)
        return !IsShowing() && CanServe(AdFormat::Interstitial);
    if (placement == REWARDED_PLACEMENT)
        return !IsShowing() && CanServe(AdFormat::RewardedVideo);
    // A banner does not depend on the overlay, so it can be ready while a full-screen promotion
    // shows. Unknown placement names are never ready.
    if (placement == BANNER_PLACEMENT)
        return CanServe(AdFormat::Banner);
    return false;
}

void HouseAds::Show(const std::string& placement, std::function<void(AdShowResult)> finished)
{
    const bool rewarded = placement == REWARDED_PLACEMENT;
    // ShowFullScreen gets a copy of finished, so the original is still intact for the failure path
    // below.
    if ((rewarded || placement == VIDEO_PLACEMENT) && IsReady(placement)
        && ShowFullScreen(rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial, finished))
        return;
    Log::Info("No promotion to show for the placement \"" + placement + "\"");
    if (finished)
        Later([finished] { finished(AdShowResult::Failed); });
}

Promotion HouseAds::NextPromotion()
{
    std::vector<Promotion> all = source ? source() : std::vector<Promotion> {};
    if (all.empty())
        return {};
    // Takes turns through the list, with one counter for banners and full-screen promotions: with
    // three promotions, a counter of 4 picks index 1. The list is fetched anew, so its length may
    // differ between calls.
    return all[nextPromotion++ % all.size()];
}

// Made on first need and kept across scene loads; if the handle no longer finds it, the next call
// makes another.
HouseAdsRunner& HouseAds::Runner()
{
    if (HouseAdsRunner* existing = runner.Get())
        return *existing;
    GameObject& object = engine.CreateObject("HouseAds");
    engine.DontDestroyOnLoad(object);
    HouseAdsRunner& made = object.AddComponent<HouseAdsRunner>();
    runner = Handle<HouseAdsRunner>(&made);
    return made;
}

void HouseAds::Later(std::function<void()> action)
{
    // The action is passed as a parameter, which the coroutine frame keeps. A capture would live
    // in the temporary lambda and be gone by the time the routine resumes.
    Runner().StartRoutine([](std::function<void()> run) -> Routine {
        co_await NextFrame {};
        run();
    }(std::move(action)));
}

// Answers false, without building anything or calling finished, when an overlay is up or the
// format cannot be served. After true, finished hears the result when the clock ends.
bool HouseAds::ShowFullScreen(AdFormat format, std::function<void(AdShowResult)> finished)
{
    if (IsShowing() || !CanServe(format))
        return false;
    const Promotion promotion = NextPromotion();
    const bool rewarded = format == AdFormat::RewardedVideo;
    const Vec2 screen = engine.ScreenSize();
    // Half the window's width in canvas units: 1080 by 1920 gives 270, so the shield is 580 wide
    // and overlaps each side by 20.
    const float halfWidth = 480 * (screen.y > 0 ? screen.x / screen.y : 0.5625f);

    GameObject& root = Ui::CreateRoot(engine, "HousePromotion");
    engine.DontDestroyOnLoad(root);
    Panel& shield = Ui::CreatePanel(root, "Shield", { 2 * halfWidth + 40, 1000 }, Theme::BACKGROUND);
    shield.SetBlocksTouches(true);
    // Sized to its content: the window less a margin on a phone, no wider on a landscape window.
    const float cardHalf = std::min(halfWidth - 20, Theme::CONTENT_WIDTH / 2 + 100);
    GameObject& card = Ui::CreatePanel(shield.GetGameObject(), "Card", { 2 * cardHalf, 760 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP).GetGameObject();
    // The kind, the title and the line each keep the room two lines of their largest text take,
    // so none pushes its neighbours smaller than they can be read.
    const float textWidth = 2 * cardHalf - 60;
    LocalizedLabel& kind = Ui::CreateLabel(card, "Kind", Ui::Key { rewarded ? "ad_rewarded" : "ad_promotion" }, Theme::TYPE_CAPTION, Theme::STAR_ON,
        { 0, 335 });
    kind.GetGameObject().GetComponent<Label>()->wrapWidth = textWidth;
    Label& title = Ui::CreateLabel(card, "Title", promotion.title, Theme::TYPE_TITLE, Theme::TEXT, { 0, 220 });
    title.wrapWidth = textWidth;
    Label& line = Ui::CreateLabel(card, "Line", promotion.line, Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, 95 });
    line.wrapWidth = textWidth;
    GameObject& area = Ui::CreateNode(card, "Preview", { 0, -110 });
    // The preview is optional; without one its area stays empty.
    if (promotion.preview)
        promotion.preview(area, PREVIEW_SIZE);

    PromotionClock& clock = root.AddComponent<PromotionClock>();
    clock.seconds = rewarded ? settings.rewardedSeconds : settings.videoSeconds;
    clock.skipAfter = rewarded ? -1 : settings.skipAfterSeconds;
    // Starts from the same rounding up as the clock's Update, so the number does not jump on the
    // first frame.
    clock.countdown = &Ui::CreateLabel(card, "Countdown", std::to_string(static_cast<int>(std::ceil(clock.seconds))), Theme::TYPE_MARK,
        Theme::STAR_ON, { cardHalf - COUNTDOWN_ROOM / 2, -320 });
    // The bottom row: the close button at the left, the countdown at the right and, over the
    // countdown, what it is for, on a line of its own so a narrow card leaves it room.
    constexpr Vec2 closeSize { 180, Theme::MIN_TARGET };
    if (rewarded) {
        LocalizedLabel& until = Ui::CreateLabel(card, "Until", Ui::Key { "ad_reward_until" }, Theme::TYPE_CAPTION, Theme::TEXT_MUTED,
            { cardHalf - Theme::SPACE_L, -262 }, HorizontalAlignment::Right);
        until.GetGameObject().GetComponent<Label>()->maxWidth = 2 * cardHalf - 2 * Theme::SPACE_L;
    }
    // The click handler keeps a handle instead of a reference, so a click after the clock has gone
    // does nothing.
    const Handle<PromotionClock> clockHandle(&clock);
    Ui::ButtonStyle style;
    style.size = closeSize;
    style.fontSize = Theme::TYPE_BODY;
    style.color = Theme::BUTTON_SECONDARY;
    Button& skip = Ui::CreateButton(card, rewarded ? "Close" : "Skip", style, Ui::Key { rewarded ? "ad_close" : "ad_skip" },
        { -cardHalf + Theme::SPACE_L + closeSize.x / 2, -320 });
    if (Label* caption = skip.GetGameObject().Find("text")->GetComponent<Label>())
        caption->maxWidth = closeSize.x - Theme::SPACE_M;
    skip.AddClickHandler([clockHandle] {
        if (PromotionClock* running = clockHandle.Get())
            running->Finish(AdShowResult::Skipped);
    });
    // A rewarded promotion may be left at any time (without its reward); a skippable one only
    // once its first seconds have run.
    if (!rewarded) {
        // Only a skippable promotion hands its button to the clock, which reveals it later. A
        // rewarded one leaves clock.skip null and its close button active from the start.
        clock.skip = &skip.GetGameObject();
        skip.GetGameObject().SetActive(false);
    }
    // Wrapped so that end is never empty, even without a finished callback: Finish takes an empty
    // end as already ended and would leave the overlay up.
    clock.end = [finished](AdShowResult result) {
        if (finished)
            finished(result);
    };
    RaiseSortingOrders(root, SORTING_BASE);
    overlay = Handle<GameObject>(&root);
    Log::Info(std::string(rewarded ? "Rewarded promotion: " : "Promotion: ") + promotion.title);
    return true;
}

void HouseAds::ShowBanner(const std::string& placement)
{
    if (placement == BANNER_PLACEMENT)
        ShowBannerAt(BannerPosition::Bottom);
}

void HouseAds::ShowBannerAt(BannerPosition position)
{
    // The old banner goes first, even if nothing can be served in its place, so at most one is
    // tracked.
    HideBanner();
    if (!CanServe(AdFormat::Banner))
        return;
    const Promotion promotion = NextPromotion();
    GameObject& root = Ui::CreateRoot(engine, "HouseBanner");
    engine.DontDestroyOnLoad(root);
    // The strip's centre sits half its height, 30 units, inside the top or bottom edge.
    const float y = (CANVAS_HALF_HEIGHT - BannerFit::BANNER_HEIGHT / 2) * (position == BannerPosition::Top ? 1 : -1);
    // The zero width is a placeholder until Fit sets the real one below.
    Panel& strip = Ui::CreatePanel(root, "Strip", { 0, BannerFit::BANNER_HEIGHT }, Theme::POPUP_BOX, 0, { 0, y });
    Label& text = Ui::CreateLabel(strip.GetGameObject(), "Text", promotion.title + "  ·  " + promotion.line, Theme::TYPE_CAPTION, Theme::TEXT, {});
    BannerFit& fit = root.AddComponent<BannerFit>();
    fit.strip = &strip;
    fit.text = &text;
    fit.Fit();
    // A hundred below the full-screen promotion's base, so the overlay is ordered above the
    // banner.
    RaiseSortingOrders(root, SORTING_BASE - 100);
    banner = Handle<GameObject>(&root);
}

void HouseAds::HideBanner()
{
    // The engine's own teardown may already be taking it down.
    if (GameObject* shown = banner.Get(); shown && !shown->IsPendingDestroy())
        engine.Destroy(*shown);
    // Cleared at once, so Banner answers null without waiting for the object to be removed.
    banner = {};
}

std::unique_ptr<AdUnit> HouseAds::CreateUnit(const AdUnitRequest& request) { return std::make_unique<HouseAdUnit>(*this, request); }

} // namespace Velto::Platform
