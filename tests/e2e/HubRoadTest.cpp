// The road through the hub, as the executable opens it: the hub, the timeline game with a whole
// song to its game-over panel, the restart, back to the hub, the tile game's start-up, its home
// screen's rewarded promotion, its game screen with a lost run and the result screen's rewarded
// promotion, back to the hub, and the hub's rewarded promotion: each watched to its end pays diamonds into the tile game's wallet. The timeline game
// goes first: the tile game's start-up opens a sound card (SDL's dummy driver here), after which a song runs on its real playing time.

#include "app/hub/HubStart.h"
#include "content/GameManager.h"
#include "platform/ads/HouseAds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/scenestack/TraceScenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tests/e2e/WholeApp.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/game/MainGameSceneController.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/OfflineRewards.h"
#include "timeline/game/SongItem.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

class HubRoadTest : public HarnessTest {
protected:
    void SetUp() override
    {
        // Nothing needs drawing: touches go through the UI camera.
        harness = std::make_unique<Platform::Harness>(WholeAppOptions(false));
    }

    // A tap on the object, through the camera the UI takes touches with now.
    void TapOn(const Platform::GameObject& object)
    {
        Platform::Camera* camera = Platform::UiEvents::Of(GetEngine()).UiCamera();
        ASSERT_NE(camera, nullptr);
        harness->Tap(camera->WorldToScreenPoint(object.GetTransform().Position()));
        Step(2);
    }

    // The tile game's start-up decodes the piano samples on worker threads, in real time: the
    // frames wait for them a little each, up to about half a minute on a loaded machine.
    bool WaitForTileHome()
    {
        for (int frame = 0; frame < 15000; ++frame) {
            if (Platform::SceneStack* kit = Platform::SceneStack::Find(GetEngine()); kit && kit->CurrentScreen() == "HomeUI")
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return false;
    }

    Platform::GameObject& HubObject(const std::string& path)
    {
        Platform::GameObject* root = GetEngine().FindObject(Ovo::HubScene::NAME);
        EXPECT_NE(root, nullptr);
        Platform::GameObject* found = root ? root->Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

TEST_F(HubRoadTest, FromTheHubThroughBothGamesAndBackToAPaidPromotion)
{
    harness->LoadScene(Ovo::HubScene::NAME);
    Step(3);

    // The timeline game: a song from its list, played (untouched) to the game-over panel.
    TapOn(HubObject("TimelineGame/Play"));
    ASSERT_TRUE(harness->StepUntil([&] { return UI::instance() && UI::instance()->songUI->ActiveSelf(); }, 180));
    SongItem* shortest = nullptr;
    for (SongItem* item : GetEngine().FindObjectsOfType<SongItem>())
        if (item->music.name == "Can-Can")
            shortest = item;
    ASSERT_NE(shortest, nullptr);
    TapOn(shortest->GetGameObject());
    ASSERT_TRUE(Ovo::Timeline::instance()->IsPlaying());
    UI& stats = *UI::instance();
    Ovo::Timeline& player = *Ovo::Timeline::instance();
    ASSERT_TRUE(harness->StepUntil([&] { return stats.gameOverUI->ActiveSelf(); }, static_cast<int>((player.clipLength + 4) * 60)))
        << player.SongTime() << " of " << player.clipLength << (player.IsPlaying() ? ", playing" : ", ended");
    EXPECT_GT(stats.miss(), 0);

    TapOn(*stats.gameOverUI->Find("Box/Restart"));
    EXPECT_TRUE(stats.songUI->ActiveSelf());
    EXPECT_EQ(stats.miss(), 0);
    TapOn(*stats.songUI->Find("Box/Hub"));
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60));
    Step(3);

    // The tile game: its start-up the first time, then its home screen and game screen.
    TapOn(HubObject("TileGame/Play"));
    ASSERT_TRUE(WaitForTileHome());
    Platform::SceneStack& kit = SceneManager::Instance().Kit();
    harness->Step(3);
    if (kit.TopSceneName() == "DailyRewardPopUp")
        SceneManager::Instance().CloseScene();
    harness->Step();
    const int diamondsBefore = ProfileHelper::Instance().CurrentDiamond();
    const int reward = GameManager::Instance().GameConfigs().videoAdsReward;
    ASSERT_GT(reward, 0);
    auto* house = dynamic_cast<Platform::HouseAds*>(Platform::AdService::Of(GetEngine()));
    ASSERT_NE(house, nullptr);
    const int rewardedFrames = static_cast<int>(house->Settings().rewardedSeconds * 60) + 60;

    // The home screen's rewarded promotion pays the configuration's diamonds.
    TapOn(*kit.SceneRoot("HomeUI")->Find("Strip/RewardVideo"));
    ASSERT_TRUE(house->IsShowing());
    ASSERT_TRUE(harness->StepUntil([&] { return !house->IsShowing(); }, rewardedFrames));
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamondsBefore + reward);
    TapOn(*kit.SceneRoot("HomeUI")->Find("LastPlay/Replay"));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            auto* screen = dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame"));
            return kit.CurrentScreen() == "MainGame" && screen && screen->gamelogic->IsLoadingWaitOver();
        },
        900));
    // A run left untouched after its start tile is lost by a miss; its result screen offers
    // the rewarded promotion with the replay and menu buttons, and it pays as the home's does.
    auto* screen = dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame"));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            PelloraGamePlay* run = screen->gamelogic.Get();
            return run && screen->currentState == MainGameSceneController::UIState::TransitioningToGamePlay
                && run->CurrentGameStage() == PelloraGamePlay::GameState::Initialized && run->IsLoadingWaitOver();
        },
        900));
    const Platform::Vec3 corner = screen->gamelogic->noteStart->GetTransform().LocalPosition();
    harness->Tap(screen->uiController->TrackToScreen({ corner.x + 136, corner.y + 240 }));
    ASSERT_TRUE(harness->StepUntil([&] { return kit.TopSceneName() == "ContinuePopup" || kit.CurrentScreen() == "ResultUI"; }, 1800));
    if (kit.TopSceneName() == "ContinuePopup")
        TapOn(*kit.SceneRoot("ContinuePopup")->Find("Box/Finish"));
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "ResultUI"; }, 60));
    harness->Step(5 * 60); // the buttons rise in once the result has been told
    if (kit.TopSceneName() != "ResultUI")
        SceneManager::Instance().CloseScene(); // the rating question, when it comes
    Platform::GameObject* resultVideo = kit.SceneRoot("ResultUI")->Find("Buttons/RewardVideo");
    ASSERT_NE(resultVideo, nullptr);
    ASSERT_TRUE(resultVideo->ActiveSelf());
    TapOn(*resultVideo);
    ASSERT_TRUE(house->IsShowing());
    ASSERT_TRUE(harness->StepUntil([&] { return !house->IsShowing(); }, rewardedFrames));
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamondsBefore + 2 * reward);

    // The result's menu button goes to the song list, and from there home. With promotions
    // off, a result shown again offers none.
    TapOn(*kit.SceneRoot("ResultUI")->Find("Buttons/Menu"));
    harness->Step(30);
    ASSERT_EQ(kit.CurrentScreen(), "SongList");
    house->SetPromotionsOn(false);
    SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    harness->Step(3);
    EXPECT_FALSE(resultVideo->ActiveSelf());
    house->SetPromotionsOn(true);
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
    harness->Step(30);
    // The song list is built after the menu bar, yet the bar's tabs, drawn over it, take the taps.
    TapOn(*kit.MenuRoot()->Find("BottomBar/Tabs/HomeUI"));
    harness->Step(30);
    ASSERT_EQ(kit.CurrentScreen(), "HomeUI") << kit.TopSceneName();
    harness->Step(30);

    // The home built again for a landscape window, and again for portrait, has its way back too.
    for (const Platform::Vec2 size : { Platform::Vec2 { 1280, 720 }, Platform::Vec2 { 540, 960 } }) {
        GetEngine().SetScreenSize(size);
        harness->Step(3);
        ASSERT_NE(kit.SceneRoot("HomeUI")->Find("BackToHub"), nullptr) << size.x << "x" << size.y;
    }

    // Back to the hub: the scene kit is switched off, so nothing of it shows over the hub.
    Platform::GameObject* back = kit.SceneRoot("HomeUI")->Find("BackToHub");
    ASSERT_NE(back, nullptr);
    TapOn(*back);
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60));
    Step(3);
    EXPECT_FALSE(kit.GetGameObject().ActiveSelf());
    // The UI trace names the hub, not the tile game's screen it was left on.
    EXPECT_EQ(Platform::TraceScenes(GetEngine()).screen, Ovo::HubScene::NAME);
    EXPECT_TRUE(Platform::TraceScenes(GetEngine()).popups.empty());

    // The hub's rewarded promotion, watched to its end, pays into the same wallet.
    TapOn(HubObject("WatchPromotion"));
    ASSERT_TRUE(house->IsShowing());
    ASSERT_TRUE(harness->StepUntil([&] { return !house->IsShowing(); }, rewardedFrames));
    Step(40);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamondsBefore + 3 * reward);
    EXPECT_NE(HubObject("Wallet").GetComponent<Platform::Label>()->text.find(std::to_string(diamondsBefore + 3 * reward)), std::string::npos);

    // And the timeline game, after the tile game, is named as itself.
    TapOn(HubObject("TimelineGame/Play"));
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::TimelineScene::NAME; }, 180));
    EXPECT_EQ(Platform::TraceScenes(GetEngine()).screen, Ovo::TimelineScene::NAME);
}

TEST_F(HubRoadTest, AnOfflineClaimPaysADiamondAHalfHourIntoTheTileGamesWallet)
{
    setenv("TZ", "UTC", 1); // the device's local clock reads as UTC here
    tzset();
    const std::time_t away = static_cast<std::time_t>(Utils::WallClock::Current().UnixNow()) - 95 * 60;
    std::tm local {};
    gmtime_r(&away, &local);
    OfflineRewards::Data::instance().lastOfflineTime = { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec };
    harness->LoadScene(Ovo::HubScene::NAME);
    Step(3);

    // 95 minutes away: three whole half hours.
    Platform::GameObject& panel = HubObject("OfflineReward");
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(HubObject("OfflineReward/Box/Minutes").GetComponent<Platform::Label>()->text, "95");
    EXPECT_EQ(HubObject("OfflineReward/Box/Worth").GetComponent<Platform::Label>()->text, "+3 diamonds");
    TapOn(HubObject("OfflineReward/Box/Claim"));
    EXPECT_FALSE(panel.ActiveSelf());
    // The tile game's profile is not loaded before its start-up: the diamonds wait, saved.
    EXPECT_EQ(GetEngine().Prefs().GetInt(PREF_PENDING_DIAMONDS), 3);

    TapOn(HubObject("TileGame/Play"));
    ASSERT_TRUE(WaitForTileHome());
    EXPECT_EQ(GetEngine().Prefs().GetInt(PREF_PENDING_DIAMONDS), 0);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), ProfileHelper::Instance().PrepareNewUserData().diamond + 3);
}

TEST(OfflineDiamondsTest, AHalfHourADiamondUpToTheCap)
{
    const struct {
        double minutes;
        int diamonds;
    } cases[] = { { 0, 0 }, { 29.9, 0 }, { 30, 1 }, { 95, 3 }, { 8 * 60, 16 }, { 3 * 24 * 60, 16 }, { -40, 0 } };
    for (const auto& each : cases)
        EXPECT_EQ(OfflineDiamonds(each.minutes), each.diamonds) << each.minutes << " minutes";
}

} // namespace
} // namespace Velto::Testing
