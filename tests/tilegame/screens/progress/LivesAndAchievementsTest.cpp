// The lives pop-up (offers from the configuration or its defaults, paying diamonds for lives)
// and the achievement list (tabs, hidden goals, claiming).

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "progression/AchievementHelper.h"
#include "progression/LivesManager.h"
#include "tests/tilegame/screens/progress/ScreensFixture.h"
#include "tilegame/screens/progress/AchievementListSceneController.h"
#include "tilegame/screens/progress/LivesPopUpController.h"

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

// The pop-up is reached through the lives manager rather than by opening its scene directly, so
// each test also covers that call. The fixture holds no state of its own: a test sets the
// configuration or the wallet first and calls Open afterwards, because the offers are built when
// the pop-up comes up.
class LivesPopupTest : public ScreensTest {
protected:
    LivesPopUpController& Open()
    {
        Utils::LivesManager::Instance().SuggestRechargeLives();
        Step();
        LivesPopUpController* popup = Controller<LivesPopUpController>(Scenes::LivesPopup);
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
};

TEST_F(LivesPopupTest, AConfigurationWithoutOffersGetsTheDefaultsShownAndStored)
{
    // A reference to the live configuration, not a copy: clearing it here is what the pop-up sees,
    // and the checks after Open read back what was stored in it.
    GameConfigModel& config = GameManager::Instance().GameConfigs();
    config.lives_exchange_values.clear();
    config.lives_exchange_prices.clear();
    LivesPopUpController& popup = Open();
    // Values and prices are matched by position, so 5 lives cost 25 diamonds and 60 lives cost
    // 200.
    EXPECT_EQ(config.lives_exchange_values, (std::vector<int> { 5, 10, 20, 60 }));
    EXPECT_EQ(config.lives_exchange_prices, (std::vector<int> { 25, 45, 85, 200 }));
    const std::vector<std::pair<std::string, std::string>> shown { { "x5", "x25" }, { "x10", "x45" }, { "x20", "x85" }, { "x60", "x200" } };
    // Must stop the test on a mismatch, since the loop below indexes the pop-up's items by the
    // size of the expected list.
    ASSERT_EQ(popup.listLivesExchangeItem.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(popup.listLivesExchangeItem[i]->lblEnergySupply->text, shown[i].first);
        EXPECT_EQ(popup.listLivesExchangeItem[i]->lblRubyPrice->text, shown[i].second);
    }
}

TEST_F(LivesPopupTest, AnOfferTooDearChangesNothingAndOneAffordedTradesDiamondsForLives)
{
    // The wallet takes lives first and diamonds second: no lives and 20 diamonds, five short of
    // the cheapest default offer.
    SetWallet(0, 20);
    LivesPopUpController& popup = Open();
    Step(2);
    // With no lives left the countdown to the next one is visible, and after these few frames it
    // reads just under five minutes.
    ASSERT_TRUE(popup.lbNextLife->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup.lbNextLife->text, Platform::Localization::Of(*engine).Get("pu_lives_next") + " 4:59");
    LivesExchangeItem& five = *popup.listLivesExchangeItem[0].Get();
    ASSERT_EQ(five.price, 25);
    // 25 diamonds are asked and 20 are there, so both the lives and the diamonds must stay as they
    // were.
    five.Clicked();
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), 0);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 20);

    SetWallet(0, 100);
    // The second offer is 10 lives for 45 diamonds: 0 + 10 lives, and 100 - 45 = 55 diamonds left.
    popup.listLivesExchangeItem[1]->Clicked();
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), 10);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 55);
    EXPECT_EQ(popup.LastLifeBarTrigger(), "life2");
    // The wallet is right as soon as the click returns, while the label is read only after a frame
    // has run.
    Step();
    EXPECT_EQ(popup.lbCurrentLives->text, "10");
    EXPECT_TRUE(Utils::LivesManager::Instance().CanPlaySong());
    popup.CloseThisPopUp();
    EXPECT_FALSE(PopupOpen(Scenes::LivesPopup));
}

// Open brings up the screen and Card finds one goal's row in a tab. Card scrolls the list, so a
// row pointer from an earlier call should not be relied on after a later one.
class AchievementListTest : public ScreensTest {
protected:
    AchievementListSceneController& Open()
    {
        SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, SceneChange::Instant);
        Step(2);
        return *Controller<AchievementListSceneController>(Scenes::AchievementListUI);
    }
    // Searches the tab's shown ids, whose positions are also the row indices of the list, then
    // scrolls there and runs a frame before asking for the row. Gives null when the tab does not
    // list the id or when no row is showing that index, so callers check the result before using
    // it.
    AchievementItemView* Card(AchievementListSceneController& screen, std::size_t tab, const std::string& id)
    {
        AchievementListView& view = *screen.views[tab].Get();
        for (int i = 0; i < static_cast<int>(view.shownIDs.size()); ++i)
            if (view.shownIDs[static_cast<std::size_t>(i)] == id) {
                view.list->ScrollToIndex(i);
                Step();
                Platform::GameObject* row = view.list->RowShowing(i);
                return row ? row->GetComponent<AchievementItemView>() : nullptr;
            }
        return nullptr;
    }
};

TEST_F(AchievementListTest, TabsListTheirGoalsAndHiddenOnesKeepTheirSecret)
{
    // Raised by hand so that finding it lowered afterwards shows that opening the screen did it.
    GameManager::Instance().SessionData()->needAttentionAchievement = true;
    AchievementListSceneController& screen = Open();
    EXPECT_FALSE(GameManager::Instance().SessionData()->needAttentionAchievement);
    ASSERT_EQ(screen.views.size(), 2u);
    // Compared with the helper's own list instead of a fixed number, so adding a daily goal does
    // not break the test.
    EXPECT_EQ(screen.views[0]->shownIDs.size(),
        AchievementHelper::Instance().GetListAchievements(::Achievement::AchievementType::RepeatDaily).size());
    EXPECT_TRUE(screen.views[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.views[1]->GetGameObject().ActiveSelf());

    // Goes through the tab's button instead of ShowTab, so the link from button to view is covered
    // too.
    screen.tabs[1]->GetButton().Click();
    EXPECT_EQ(screen.CurrentTab(), 1u);
    EXPECT_TRUE(screen.views[1]->GetGameObject().ActiveSelf());
    const Platform::Localization& text = Platform::Localization::Of(*engine);
    AchievementItemView* hidden = Card(screen, 1, "turn_crowns");
    ASSERT_NE(hidden, nullptr);
    // Only the description is replaced by the hidden text; the title and the reward of 20 stay
    // readable.
    EXPECT_EQ(hidden->lbDescription->text, text.Get("ach_hidden_description"));
    EXPECT_EQ(hidden->lbTitle->text, text.Get("ach_turn_crowns_title"));
    EXPECT_EQ(hidden->lbRewards->text, "\u25C6 20");
    EXPECT_FALSE(hidden->btnClaim->GetGameObject().ActiveSelf());
}

TEST_F(AchievementListTest, AnUnlockedGoalIsClaimedOnceAndPaysIntoTheWallet)
{
    // Four finished songs fill first_song completely and bring songs_10 to 4 / 10 = 0.4, so one
    // set-up covers both a full and a partial bar.
    for (int i = 0; i < 4; ++i)
        AchievementHelper::Instance().LogAchievement("songFinish");
    AchievementListSceneController& screen = Open();
    screen.ShowTab(1);
    AchievementItemView* first = Card(screen, 1, "first_song");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->btnClaim->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(first->progress->Value(), 1.0f);
    EXPECT_NEAR(Card(screen, 1, "songs_10")->progress->Value(), 0.4f, 1e-6f);

    // Looked up again because the call for songs_10 scrolled the list, and the earlier pointer may
    // by now belong to a row showing another goal.
    first = Card(screen, 1, "first_song");
    const int diamonds = ProfileHelper::Instance().CurrentDiamond();
    first->Claim();
    // The second claim must pay nothing: the wallet grows by 5 in all, not by 10.
    first->Claim();
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamonds + 5);
    EXPECT_FALSE(first->btnClaim->GetGameObject().ActiveSelf());
    EXPECT_TRUE(first->completedStamp->ActiveSelf());
}

} // namespace
} // namespace Velto::Testing
