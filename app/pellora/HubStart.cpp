/*
 * Ties the tile game and the timeline game to one hub and one diamond wallet. RegisterHub installs
 * the advertising service, subscribes to offline reward claims, gives the hub scene its callbacks
 * and wraps the tile game's start scene. Offline rewards and completed videos both pay through
 * PayDiamonds, which adds to the loaded profile or else to a saved pending amount.
 * FlushPendingDiamonds asks the profile to pay that amount in when a tile game scene is shown or
 * the hub wants its wallet text. The callbacks keep a reference to the engine, so it must outlive
 * them.
 */
#include "app/pellora/HubStart.h"

#include "app/pellora/GameStart.h"
#include "content/GameConfigModel.h"
#include "content/GameManager.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Widgets.h"
#include "progression/ProfileHelper.h"
#include "progression/ProjectConstants.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/HubPreviews.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/MUI.h"
#include "timeline/game/OfflineRewards.h"
#include "tilegame/model/LenientJson.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

namespace {

using Platform::Engine;

// The tile game's profile, once its start-up has loaded it; null before (and never made here,
// so the start-up keeps its own order).
ProfileHelper* LoadedProfile(const Engine& engine)
{
    ProfileHelper* profile = engine.FindObjectOfType<ProfileHelper>(true);
    // Finding the object is not enough: it must also be initialised and hold user data before
    // callers may read or change the balance.
    return profile && profile->IsInit() && profile->RawUserData() ? profile : nullptr;
}

// Does nothing until the profile is loaded, so pending diamonds stay in the preferences and
// callers may try at any moment.
void FlushPendingDiamonds(Engine& engine)
{
    if (ProfileHelper* profile = LoadedProfile(engine))
        profile->PayPendingDiamonds();
}

// Fills the first "{0}" of the translated text, whose three characters are the length passed to
// replace. "Get {0}" with "5" becomes "Get 5"; a text without the marker comes back unchanged.
std::string Localized(Engine& engine, const char* key, const std::string& value)
{
    std::string text = Platform::Localization::Of(engine).Get(key);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

// Takes the figure from the running GameManager if there is one, otherwise from the "config"
// resource, which is parsed again on each call. A missing resource gives 0, which callers treat as
// no reward to offer.
int VideoReward(Engine& engine)
{
    if (GameManager* game = engine.FindObjectOfType<GameManager>(true))
        return game->GameConfigs().videoAdsReward;
    const std::optional<std::string> text = engine.GetResources().LoadText("config");
    return text ? GameConfigModel::FromJson(LenientJson::Parse(*text)).videoAdsReward : 0;
}

// One true entry in showFullscreenAds is enough to turn interstitials on; an empty list or a
// missing configuration leaves them off.
bool InterstitialsOn(Engine& engine)
{
    const std::optional<std::string> text = engine.GetResources().LoadText("config");
    if (!text)
        return false;
    const GameConfigModel config = GameConfigModel::FromJson(LenientJson::Parse(*text));
    return std::ranges::any_of(config.showFullscreenAds, [](bool on) { return on; });
}

// The catalog's songs once the tile game has loaded it, and the timeline game's songs.
std::vector<Platform::Promotion> Promotions(Engine& engine)
{
    std::vector<Platform::Promotion> promotions;
    // Before the tile game has created its GameManager, this part adds nothing and the list holds
    // the timeline songs alone.
    if (GameManager* game = engine.FindObjectOfType<GameManager>(true)) {
        const std::string line = Platform::Localization::Of(engine).Get("promo_tile_song");
        for (const SongDataModel& song : game->StoreData().listAllSongs) {
            // The seed is worked out now and captured by value, so the preview can be drawn later
            // without a reference to `song`.
            const std::uint32_t seed = Ovo::HubPreviews::SeedOf(song.name.c_str());
            promotions.push_back(
                { song.name, line, [seed](Platform::GameObject& area, Platform::Vec2 size) { Ovo::HubPreviews::FallingTiles(area, size, seed); } });
        }
    }
    if (const GameConfig* config = GameConfig::instance()) {
        const std::string line = Platform::Localization::Of(engine).Get("promo_timeline_song");
        for (const Music& music : config->levelManager.musics) {
            const std::uint32_t seed = Ovo::HubPreviews::SeedOf(music.name.c_str());
            promotions.push_back({ music.name, line,
                [seed](Platform::GameObject& area, Platform::Vec2 size) { Ovo::HubPreviews::TravellingNotes(area, size, seed); } });
        }
    }
    return promotions;
}

// The tile game's home screen gets, once, when first shown, a button back to the hub, small in
// the strip between the menu bar and the last played song (where the home screen keeps its
// rewarded promotion).
void AddHubButtons(Engine& engine, Platform::SceneStack& kit)
{
    Platform::GameObject* home = kit.SceneRoot(GetName(Scenes::HomeUI));
    // The listener calls this each time the home screen is shown; finding the child by name
    // prevents a second button. The name must match the one given to CreateButton below.
    if (!home || home->Find("BackToHub"))
        return;
    Platform::Ui::ButtonStyle style;
    style.size = { 150, 34 };
    style.fontSize = 18;
    style.cornerRadius = 12;
    style.color = Platform::Color::FromRgb(0x39425A);
    Platform::Button& back = Platform::Ui::CreateButton(*home, "BackToHub", style, Platform::Ui::Key { "hub_back" }, { -165, 364 });
    back.AddClickHandler([&engine] { MUI::LoadHome(engine); });
}

// A rewarded promotion can be offered only while one is ready: promotions on and one loaded.
bool RewardVideoReady(Engine& engine)
{
    const Platform::AdService* service = Platform::AdService::Of(engine);
    return service && service->IsReady(Platform::REWARDED_PLACEMENT);
}

// The result screen's rewarded promotion, made once and placed with the replay and menu
// buttons, above them, so it rises in with them once the result has been told. Each showing
// hides it while no promotion can be shown.
void AddResultRewardButton(Engine& engine, Platform::SceneStack& kit)
{
    Platform::GameObject* result = kit.SceneRoot(GetName(Scenes::ResultUI));
    Platform::GameObject* buttons = result ? result->Find("Buttons") : nullptr;
    const int reward = VideoReward(engine);
    // Without a "Buttons" group there is nowhere to place the button, and with a reward of 0 there
    // is nothing to promise.
    if (!buttons || reward <= 0)
        return;
    // Later showings find the button made by the first one, and then only its visibility is
    // refreshed.
    Platform::GameObject* watch = buttons->Find("RewardVideo");
    if (!watch) {
        Platform::Ui::ButtonStyle style;
        style.size = { 320, 56 };
        style.fontSize = 24;
        style.cornerRadius = 16;
        style.color = Platform::Color::FromRgb(0x2E7D5B);
        Platform::Button& button = Platform::Ui::CreateButton(*buttons, "RewardVideo", style,
            Localized(engine, "home_video_reward", std::to_string(reward)), { 0, 150 });
        button.AddClickHandler([&engine] { ShowRewardVideo(engine, "RESULT"); });
        watch = &button.GetGameObject();
    }
    watch->SetActive(RewardVideoReady(engine));
}

void BuildTileGameFromHub(Engine& engine)
{
    BuildGame(engine);
    Platform::SceneStack* kit = Platform::SceneStack::Find(engine);
    if (!kit)
        return;
    // The listener keeps a handle, not the raw pointer, and tests it before use in case the stack
    // is gone. Pending diamonds are flushed on each scene shown, whatever its name; the buttons
    // depend on the name.
    kit->AddSceneShownListener([&engine, handle = Platform::Handle<Platform::SceneStack>(kit)](const std::string& name) {
        FlushPendingDiamonds(engine);
        Platform::SceneStack* stack = handle.Get();
        if (stack && name == GetName(Scenes::HomeUI))
            AddHubButtons(engine, *stack);
        if (stack && name == GetName(Scenes::ResultUI))
            AddResultRewardButton(engine, *stack);
    });
}

} // namespace

// Counts whole periods only. At 30 minutes a diamond and a cap of 8 hours, 95 minutes give
// floor(3.17) = 3, and 600 are cut to 480 and give 16. Negative time counts as 0.
std::int32_t OfflineDiamonds(double minutes)
{
    // The 60.0 makes the upper bound a double; std::clamp needs its three arguments to be of one
    // type.
    const double counted = std::clamp(minutes, 0.0, OFFLINE_MAXIMUM_HOURS * 60.0);
    return static_cast<std::int32_t>(std::floor(counted / OFFLINE_MINUTES_PER_DIAMOND));
}

void PayDiamonds(Engine& engine, std::int32_t diamonds)
{
    // Zero and negative amounts are dropped, so this call can never lower the balance.
    if (diamonds <= 0)
        return;
    if (ProfileHelper* profile = LoadedProfile(engine)) {
        profile->SetCurrentDiamond(profile->CurrentDiamond() + diamonds);
        // Returning here keeps the amount from also being added to the pending count.
        return;
    }
    // The profile loads with the tile game's start-up; until then the diamonds wait, saved.
    engine.Prefs().SetInt(PREF_PENDING_DIAMONDS, engine.Prefs().GetInt(PREF_PENDING_DIAMONDS, 0) + diamonds);
    engine.Prefs().Save();
}

void ShowRewardVideo(Engine& engine, const std::string& where)
{
    Platform::Log::Info("Video reward in " + where);
    Platform::AdService* service = Platform::AdService::Of(engine);
    // Checked again at the moment of the click, since a video that was ready when the button
    // appeared may no longer be.
    if (!service || !service->IsReady(Platform::REWARDED_PLACEMENT)) {
        Platform::Log::Info("No rewarded video to show");
        return;
    }
    service->Show(Platform::REWARDED_PLACEMENT, [&engine](Platform::AdShowResult result) {
        // Any other result pays nothing. The amount is looked up when the video ends, not when it
        // starts.
        if (result == Platform::AdShowResult::Completed)
            PayDiamonds(engine, VideoReward(engine));
    });
}

void RegisterHub(Engine& engine)
{
    Platform::HouseAdsSettings settings;
    settings.interstitials = InterstitialsOn(engine);
    // The cast back to HouseAds relies on the service installed here being the one just created;
    // SetPromotions is called on that type.
    auto& house = static_cast<Platform::HouseAds&>(engine.SetService<Platform::AdService>(std::make_unique<Platform::HouseAds>(engine, settings)));
    // Passes a function, not a finished list, because the tile game's catalog may load long after
    // the hub is registered.
    house.SetPromotions([&engine] { return Promotions(engine); });

    // Each call of RegisterHub appends another handler, so running it twice for one engine would
    // pay a claim twice.
    OfflineRewards::onOfflineRewardClaim().push_back([&engine](double minutes) { PayDiamonds(engine, OfflineDiamonds(minutes)); });

    Ovo::HubScene::HubOptions options;
    options.minimumOfflineMinutes = OFFLINE_MINIMUM_MINUTES;
    options.maximumOfflineHours = OFFLINE_MAXIMUM_HOURS;
    // Uses the same OfflineDiamonds as the payment above, so the amount announced is the amount
    // paid.
    options.claimText = [&engine](double minutes) { return Localized(engine, "hub_offline_worth", std::to_string(OfflineDiamonds(minutes))); };
    // Flushes first, so a loaded profile reports its balance after that attempt. Without a profile
    // the text shows the pending amount, or is empty if nothing is pending.
    options.walletText = [&engine] {
        FlushPendingDiamonds(engine);
        if (const ProfileHelper* profile = LoadedProfile(engine))
            return Localized(engine, "hub_diamonds", std::to_string(profile->CurrentDiamond()));
        const int pending = engine.Prefs().GetInt(PREF_PENDING_DIAMONDS, 0);
        return pending > 0 ? Localized(engine, "hub_diamonds_pending", std::to_string(pending)) : std::string();
    };
    const int reward = VideoReward(engine);
    // The offer and its payment are set together or not at all: with a reward of 0 both callbacks
    // stay unset.
    if (reward > 0) {
        options.rewardOffer = [&engine, reward] { return Localized(engine, "hub_watch_for", std::to_string(reward)); };
        options.onRewardVideoCompleted = [&engine] { PayDiamonds(engine, VideoReward(engine)); };
    }
    // `options` is moved away here, so each callback has to be set before this call.
    Ovo::HubScene::Register(engine, std::move(options));
    engine.RegisterScene(MUI::TILE_GAME_START_SCENE, BuildTileGameFromHub);
}

} // namespace Velto::Pellora
