#include "app/hub/HubStart.h"

#include "app/playmode/LearnMode.h"
#include "content/GameConfigModel.h"
#include "content/GameManager.h"
#include "learn/screens/LearnAchievements.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "progression/ProfileHelper.h"
#include "progression/ProjectConstants.h"
#include "progression/SongNames.h"
#include "tilegame/model/LenientJson.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/menus/HomeSceneController.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/SongPlay.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/HubPreviews.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/MUI.h"
#include "timeline/game/OfflineRewards.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

namespace {

using Platform::Engine;

// The tile game's profile, once its start-up has loaded it; null before (and never made here,
// so the start-up keeps its own order).
ProfileHelper* LoadedProfile(const Engine& engine)
{
    ProfileHelper* profile = engine.FindObjectOfType<ProfileHelper>(Platform::Search::IncludeInactive);
    return profile && profile->IsInit() && profile->RawUserData() ? profile : nullptr;
}

void FlushPendingDiamonds(Engine& engine)
{
    if (ProfileHelper* profile = LoadedProfile(engine))
        profile->PayPendingDiamonds();
}

int VideoReward(Engine& engine)
{
    if (GameManager* game = engine.FindObjectOfType<GameManager>(Platform::Search::IncludeInactive))
        return game->GameConfigs().videoAdsReward;
    const std::optional<std::string> text = engine.GetResources().LoadText("config");
    return text ? GameConfigModel::FromJson(LenientJson::Parse(*text)).videoAdsReward : 0;
}

bool InterstitialsOn(Engine& engine)
{
    const std::optional<std::string> text = engine.GetResources().LoadText("config");
    if (!text)
        return false;
    const GameConfigModel config = GameConfigModel::FromJson(LenientJson::Parse(*text));
    return std::ranges::any_of(config.showFullscreenAds, [](bool on) { return on; });
}

} // namespace

std::vector<Platform::Promotion> HousePromotions(Engine& engine)
{
    std::vector<Platform::Promotion> promotions;
    // Only songs the player cannot play yet, by the stars and purchases of the profile as it is
    // now (the list is asked afresh for each card); none before the profile has loaded.
    GameManager* game = engine.FindObjectOfType<GameManager>(Platform::Search::IncludeInactive);
    if (game && LoadedProfile(engine)) {
        const std::string line = Platform::Localization::Of(engine).Get("promo_tile_song");
        // The catalog keeps its hot and new songs in lists of their own, beside the rest.
        for (const SongDataModel& song : SongListView::AllSongs(game->StoreData())) {
            if (IsSongPlayable(song))
                continue;
            const std::uint32_t seed = Ovo::HubPreviews::SeedOf(song.name.c_str());
            promotions.push_back({ ShownTitle(engine, song), line,
                [seed](Platform::GameObject& area, Platform::Vec2 size) { Ovo::HubPreviews::FallingTiles(area, size, seed); } });
        }
    }
    if (const GameConfig* config = GameConfig::instance()) {
        const std::string line = Platform::Localization::Of(engine).Get("promo_timeline_song");
        for (const Music& music : config->levelManager.musics) {
            const std::uint32_t seed = Ovo::HubPreviews::SeedOf(music.name.c_str());
            promotions.push_back({ Platform::Localization::Of(engine).Get(music.name), line,
                [seed](Platform::GameObject& area, Platform::Vec2 size) { Ovo::HubPreviews::TravellingNotes(area, size, seed); } });
        }
    }
    return promotions;
}

namespace {

// The tile game's home screen gets, once, when first shown, a button back to the hub, in the slot
// the home screen keeps for it beside its rewarded promotion, above the last played song.
void AddHubButtons(Engine& engine, Platform::SceneStack& kit)
{
    Platform::GameObject* home = kit.SceneRoot(GetName(Scenes::HomeUI));
    if (!home || home->Find("BackToHub"))
        return;
    // On the screen's root itself (the keyboard's order and the tests find it there), where the slot is.
    Platform::Vec2 at;
    if (const Platform::GameObject* slot = home->Find("Strip/HubSlot")) {
        const Platform::Vec3 offset = slot->GetTransform().Position() - home->GetTransform().Position();
        at = { offset.x, offset.y };
    }
    Platform::Button& back = ScreenParts::Button(*home, "BackToHub", ScreenParts::ButtonKind::Secondary, HomeSceneController::STRIP_BUTTON,
        Platform::Ui::Key { "hub_back" }, at);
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
    if (!buttons || reward <= 0)
        return;
    Platform::GameObject* watch = buttons->Find("RewardVideo");
    if (!watch) {
        Platform::Ui::ButtonStyle style;
        style.size = { 320, Platform::Theme::MIN_TARGET };
        style.fontSize = Platform::Theme::TYPE_BODY;
        style.cornerRadius = 16;
        style.color = Platform::Theme::BUTTON_REWARD;
        Platform::Button& button = Platform::Ui::CreateButton(*buttons, "RewardVideo", style,
            Platform::Localization::Of(engine).Format("home_video_reward", std::to_string(reward)), { 0, 150 });
        button.AddClickHandler([&engine] { ShowRewardVideo(engine, "RESULT"); });
        watch = &button.GetGameObject();
    }
    watch->SetActive(RewardVideoReady(engine));
}

// The result screen's way to learn the song just played for real, made once beside the
// promotion, above the replay and menu buttons.
void AddLearnButton(Engine& engine, Platform::SceneStack& kit)
{
    Platform::GameObject* result = kit.SceneRoot(GetName(Scenes::ResultUI));
    Platform::GameObject* buttons = result ? result->Find("Buttons") : nullptr;
    if (!buttons || buttons->Find("LearnSong"))
        return;
    Platform::Ui::ButtonStyle style;
    style.size = { 320, Platform::Theme::MIN_TARGET };
    style.fontSize = Platform::Theme::TYPE_BODY;
    style.cornerRadius = 16;
    style.color = Platform::Theme::BUTTON_SECONDARY;
    Platform::Button& button = Platform::Ui::CreateButton(*buttons, "LearnSong", style, Platform::Ui::Key { "learn_this_song" }, { 0, 222 });
    button.AddClickHandler([&engine] {
        const SessionDataModel* session = GameManager::Instance().SessionData();
        const std::string storeId = session ? session->currentLevel.songData.storeID : std::string();
        if (!storeId.empty())
            OpenLearnMode(engine, { {}, -1, storeId });
    });
}

void BuildTileGameFromHub(Engine& engine)
{
    BuildGame(engine);
    Platform::SceneStack* kit = Platform::SceneStack::Find(engine);
    if (!kit)
        return;
    kit->AddSceneShownListener([&engine, handle = Platform::Handle<Platform::SceneStack>(kit)](const std::string& name) {
        FlushPendingDiamonds(engine);
        Learn::FlushLearnedSongs(engine);
        Platform::SceneStack* stack = handle.Get();
        if (stack && name == GetName(Scenes::HomeUI))
            AddHubButtons(engine, *stack);
        if (stack && name == GetName(Scenes::ResultUI)) {
            AddResultRewardButton(engine, *stack);
            AddLearnButton(engine, *stack);
        }
    });
}

} // namespace

std::int32_t OfflineDiamonds(double minutes)
{
    const double counted = std::clamp(minutes, 0.0, OFFLINE_MAXIMUM_HOURS * 60.0);
    return static_cast<std::int32_t>(std::floor(counted / OFFLINE_MINUTES_PER_DIAMOND));
}

void PayDiamonds(Engine& engine, std::int32_t diamonds)
{
    if (diamonds <= 0)
        return;
    if (ProfileHelper* profile = LoadedProfile(engine)) {
        profile->SetCurrentDiamond(profile->CurrentDiamond() + diamonds);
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
    if (!service || !service->IsReady(Platform::REWARDED_PLACEMENT)) {
        Platform::Log::Info("No rewarded video to show");
        return;
    }
    service->Show(Platform::REWARDED_PLACEMENT, [&engine](Platform::AdShowResult result) {
        if (result == Platform::AdShowResult::Completed)
            PayDiamonds(engine, VideoReward(engine));
    });
}

void RegisterHub(Engine& engine)
{
    Platform::HouseAdsSettings settings;
    settings.interstitials = InterstitialsOn(engine);
    auto& house = static_cast<Platform::HouseAds&>(engine.SetService<Platform::AdService>(std::make_unique<Platform::HouseAds>(engine, settings)));
    house.SetPromotions([&engine] { return HousePromotions(engine); });

    OfflineRewards::onOfflineRewardClaim().push_back([&engine](double minutes) { PayDiamonds(engine, OfflineDiamonds(minutes)); });

    Ovo::HubScene::HubOptions options;
    options.minimumOfflineMinutes = OFFLINE_MINIMUM_MINUTES;
    options.maximumOfflineHours = OFFLINE_MAXIMUM_HOURS;
    options.claimText = [&engine](double minutes) {
        return Platform::Localization::Of(engine).Format("hub_offline_worth", std::to_string(OfflineDiamonds(minutes)));
    };
    options.walletText = [&engine] {
        FlushPendingDiamonds(engine);
        if (const ProfileHelper* profile = LoadedProfile(engine))
            return Platform::Localization::Of(engine).Format("hub_diamonds", std::to_string(profile->CurrentDiamond()));
        const int pending = engine.Prefs().GetInt(PREF_PENDING_DIAMONDS, 0);
        return pending > 0 ? Platform::Localization::Of(engine).Format("hub_diamonds_pending", std::to_string(pending)) : std::string();
    };
    const int reward = VideoReward(engine);
    if (reward > 0) {
        options.rewardOffer = [&engine, reward] { return Platform::Localization::Of(engine).Format("hub_watch_for", std::to_string(reward)); };
        options.onRewardVideoCompleted = [&engine] { PayDiamonds(engine, VideoReward(engine)); };
    }
    options.openLearn = [&engine] { OpenLearnMode(engine, {}); };
    Ovo::HubScene::Register(engine, std::move(options));
    engine.RegisterScene(MUI::TILE_GAME_START_SCENE, BuildTileGameFromHub);
}

} // namespace Velto::Pellora
