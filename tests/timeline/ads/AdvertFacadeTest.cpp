// The advert facade with its two providers over the house promotions: the random choice among
// providers, rewarded videos found or not, the validators the placeholder provider replaces,
// the ad unit id check, and promotions shown, skipped, watched to the end and turned off.

#include "platform/ads/HouseAds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "tests/support/EngineTest.h"
#include "timeline/ads/AdMob.h"
#include "timeline/ads/BannerAds.h"
#include "timeline/ads/Monetization.h"
#include "timeline/ads/PavixAds.h"

#include <string>

namespace Ovo::Testing {

using namespace Velto;
using Platform::AdShowResult;
using Platform::HouseAds;

// Drives the static Monetization facade and its two providers against a HouseAds service installed
// in the test engine, so that a request can be followed from the facade to the overlay on screen.
// SetUp installs the service with a single promotion. A test that needs providers then calls
// SetUpProviders, shows something through the facade or straight through the house, lets time pass
// with Step and clicks overlay buttons with Press. The order of the providers matters, because the
// one set up last leaves its validators in force. Outcomes are read from callbacks, the log and
// the state of the house.
class AdvertFacadeTest : public Velto::Testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The engine must exist before this line, since the service is built on it. The engine
        // takes the unique_ptr and hands back a reference to the interface; the downcast holds
        // because the object just passed in is a HouseAds.
        house = &static_cast<HouseAds&>(engine->SetService<Platform::AdService>(std::make_unique<HouseAds>(*engine)));
        house->SetPromotions([] { return std::vector<Platform::Promotion> { { "Minuet", "Play it in the tile game", {} } }; });
    }

    // The providers set up in this order, then the facade, as the initiators do it.
    void SetUpProviders(bool pavixLast = true)
    {
        // By default the placeholder comes last and its validators win, so a test that expects a
        // rewarded video to be found passes false.
        if (pavixLast) {
            AdMob::Init();
            PavixAds::Init();
        } else {
            PavixAds::Init();
            AdMob::Init();
        }
        Monetization::Init();
        Step(2); // the units' loaded notifications
    }

    // Clicks a card button found by its path below the overlay. A hidden button fails here instead
    // of having its handler run unseen. The ASSERT macros return from this helper alone, so the
    // calling test carries on after a failed Press.
    void Press(const char* name)
    {
        ASSERT_NE(house->Overlay(), nullptr);
        Platform::GameObject* button = house->Overlay()->Find(std::string("Shield/Card/") + name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy()) << name;
        button->GetComponent<Platform::Button>()->Click();
    }

    // Not owned: the engine holds the service, and SetUp points this at the new one when a test
    // runs it again.
    HouseAds* house { nullptr };
};

TEST_F(AdvertFacadeTest, ShowPicksEitherOfTwoProvidersAtRandom)
{
    int first = 0;
    int second = 0;
    Monetization::events().onShowingAds.push_back([&](const AdTypes&) { ++first; });
    Monetization::events().onShowingAds.push_back([&](const AdTypes&) { ++second; });
    // Two bare listeners stand in for providers. One call must reach exactly one of them, hence
    // the sum of 200; with an even choice, the odds that either is left at zero are 2 in 2^200.
    for (int i = 0; i < 200; ++i)
        Monetization::Show({ AdType::BANNER_BOTTOM });
    EXPECT_EQ(first + second, 200);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

TEST_F(AdvertFacadeTest, WithoutProvidersEachOperationSaysSo)
{
    Monetization::Show({ AdType::INTERSTITIAL });
    Monetization::ShowVideo();
    Monetization::ShowRewardVideo({}, {}, {});
    EXPECT_TRUE(log.Contains("Ads Not Found!"));
    EXPECT_TRUE(log.Contains("Video Ads Not Found!"));
    EXPECT_TRUE(log.Contains("Video Reward Ads Not Found!"));
    EXPECT_FALSE(Monetization::isVideoAvaiable());
    EXPECT_FALSE(Monetization::isRewardVideoAvaiable());
}

TEST_F(AdvertFacadeTest, ARewardVideoWithNothingLoadedCallsNoCallback)
{
    // Switched off before the providers are set up, so that they find nothing to load.
    house->SetPromotionsOn(false);
    SetUpProviders();
    int calls = 0;
    const Callback count = [&] { ++calls; };
    // The three callbacks share one counter, so a zero shows that none of them ran. The steps that
    // follow give a deferred call its chance to arrive.
    Monetization::ShowRewardVideo(count, count, count);
    Step(3);
    EXPECT_TRUE(log.Contains("Video not found"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(house->IsShowing());
}

TEST_F(AdvertFacadeTest, TheProviderSetUpLastDecidesTheRewardVideoValidators)
{
    for (const bool pavixLast : { true, false }) {
        SetUp(); // a fresh engine each round
        SetUpProviders(pavixLast);
        // Required in both rounds: with a video loaded, a false from the facade can come only from
        // the validators and not from an empty unit.
        ASSERT_TRUE(AdMob::instance()->RewardVideoLoaded());
        // The placeholder replaces the validators: set up last, it hides a loaded video.
        EXPECT_EQ(Monetization::isRewardVideoAvaiable(), !pavixLast) << (pavixLast ? "PavixAds last" : "AdMob last");
    }
}

TEST_F(AdvertFacadeTest, AdUnitIdsAreCheckedForPrefixAndLength)
{
    const AdMob* admob = AdMob::instance();
    ASSERT_NE(admob, nullptr);
    const std::string prefix = admob->publisherPrefix;
    // The cases below count on this length: 11 + 27 = 38 characters is valid, while 37 and 39 are
    // not. The string of 38 sevens has the right length and fails on its prefix alone.
    ASSERT_EQ(prefix.size(), 11u);
    const struct {
        std::string id;
        bool valid;
    } cases[] = {
        { prefix + std::string(27, '7'), true },
        { prefix + std::string(26, '7'), false },
        { prefix + std::string(28, '7'), false },
        { std::string(38, '7'), false },
        { "", false },
    };
    for (const auto& each : cases)
        EXPECT_EQ(admob->Validate(each.id), each.valid) << each.id.size() << " characters: " << each.id;
    // The shipped ids are well formed.
    for (const std::string* id : { &admob->bannerTop, &admob->bannerBottom, &admob->interstitial, &admob->rewardVideo })
        EXPECT_TRUE(admob->Validate(*id)) << *id;
}

TEST_F(AdvertFacadeTest, ARewardedPromotionPaysOnlyWhenWatchedToTheEnd)
{
    // AdMob goes last here, so its validators stay in force and the request ends in a house
    // promotion.
    SetUpProviders(false);
    int completed = 0;
    Monetization::ShowRewardVideo([&] { ++completed; }, {}, {});
    ASSERT_TRUE(house->IsShowing());
    EXPECT_TRUE(log.Contains("Show video reward, 1")); // the placeholder, set up first, showed none
    // No skip on a rewarded promotion, only a close that forfeits the reward.
    EXPECT_EQ(house->Overlay()->Find("Shield/Card/Skip"), nullptr);
    Press("Close");
    Step(3);
    EXPECT_FALSE(house->IsShowing());
    EXPECT_EQ(completed, 0);

    // Loaded again, so a second one can be watched, this time to its end.
    ASSERT_TRUE(AdMob::instance()->RewardVideoLoaded());
    Monetization::ShowRewardVideo([&] { ++completed; }, {}, {});
    // Steps are reckoned at 60 to the second, so this stops 30 steps, half a second, short of the
    // end. The 40 after it run 10 steps past the end, where the reward is due.
    Step(static_cast<int>(house->Settings().rewardedSeconds * 60) - 30);
    EXPECT_TRUE(house->IsShowing());
    EXPECT_EQ(completed, 0);
    Step(40);
    EXPECT_FALSE(house->IsShowing());
    EXPECT_EQ(completed, 1);
}

TEST_F(AdvertFacadeTest, InterstitialsWaitForTheConfigurationAndSkipAfterAMoment)
{
    EXPECT_FALSE(house->IsReady(Platform::VIDEO_PLACEMENT));
    EXPECT_TRUE(house->IsReady(Platform::REWARDED_PLACEMENT));
    house->Settings().interstitials = true;
    ASSERT_TRUE(house->IsReady(Platform::VIDEO_PLACEMENT));
    // Both start at values the test does not expect, so a callback that fails to run cannot pass
    // for a skip.
    AdShowResult result = AdShowResult::Failed;
    bool ended = false;
    house->Show(Platform::VIDEO_PLACEMENT, [&](AdShowResult how) {
        result = how;
        ended = true;
    });
    Platform::GameObject* skip = house->Overlay()->Find("Shield/Card/Skip");
    ASSERT_NE(skip, nullptr);
    // The button is there from the start but switched off; it becomes active once skipAfterSeconds
    // have passed, and the two extra steps below clear that boundary.
    EXPECT_FALSE(skip->ActiveSelf());
    Step(static_cast<int>(house->Settings().skipAfterSeconds * 60) + 2);
    Press("Skip");
    // No Step lies between the click and this check, so the result has to be delivered within the
    // click itself.
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, AdShowResult::Skipped);
}

TEST_F(AdvertFacadeTest, ThePlayersSettingTurnsEveryPromotionOff)
{
    Platform::GameObject& scene = engine->CreateObject("Hub");
    scene.AddComponent<BannerAds>();
    Step(2);
    // A banner must be up first, or its absence after the switch would prove nothing.
    ASSERT_NE(house->Banner(), nullptr);

    house->SetPromotionsOn(false);
    Step();
    EXPECT_EQ(house->Banner(), nullptr);
    for (const char* placement : { Platform::VIDEO_PLACEMENT, Platform::REWARDED_PLACEMENT, Platform::BANNER_PLACEMENT })
        EXPECT_FALSE(house->IsReady(placement)) << placement;
    bool failed = false;
    // A refused Show still answers its caller, with Failed, so code waiting on the callback is not
    // left hanging.
    house->Show(Platform::REWARDED_PLACEMENT, [&](AdShowResult how) { failed = how == AdShowResult::Failed; });
    Step();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(house->IsShowing());
    // The setting is the player's, kept with the preferences.
    EXPECT_EQ(engine->Prefs().GetInt(HouseAds::PREF_PROMOTIONS_OFF), 1);
}

TEST_F(AdvertFacadeTest, TheBannerLeavesWithItsScene)
{
    // The component is added inside the scene's builder, so it belongs to that scene and goes when
    // the next one loads.
    engine->RegisterScene("WithBanner", [](Platform::Engine& current) { current.CreateObject("Hub").AddComponent<BannerAds>(); });
    engine->RegisterScene("Empty", [](Platform::Engine&) {});
    engine->LoadSceneNow("WithBanner");
    Step(2);
    ASSERT_NE(house->Banner(), nullptr);
    engine->LoadSceneNow("Empty");
    Step();
    EXPECT_EQ(house->Banner(), nullptr);
}

TEST_F(AdvertFacadeTest, TheBannerSpansTheWindowWhateverShapeItTakes)
{
    Platform::GameObject& scene = engine->CreateObject("Hub");
    scene.AddComponent<BannerAds>();
    Step(2);
    ASSERT_NE(house->Banner(), nullptr);
    // The same banner goes from a wide window to a tall one, so the strip has to follow a resize.
    // Its width is in canvas units: the height is fixed, and the width is that height times
    // 1920/1080, about 1.78, and then 540/960, 0.5625.
    for (const Platform::Vec2 window : { Platform::Vec2 { 1920, 1080 }, Platform::Vec2 { 540, 960 } }) {
        engine->SetScreenSize(window);
        Step();
        const Platform::Panel* strip = house->Banner()->Find("Strip")->GetComponent<Platform::Panel>();
        EXPECT_FLOAT_EQ(strip->Size().x, Platform::Theme::CANVAS_HEIGHT * window.x / window.y) << window.x << "x" << window.y;
    }
}

} // namespace Ovo::Testing
