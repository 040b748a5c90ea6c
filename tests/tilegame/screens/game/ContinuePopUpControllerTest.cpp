/*
 * Loses a run in the real game screen with chosen numbers and checks the pop-up that follows: its
 * message and strip, the price of going on, the refusal for too few diamonds, the countdown and
 * the back key. LoseWith writes the tally, the best score and the star records before it raises
 * OnGameOver, because the tests look at the pop-up straight after the raise. The parameterised
 * test covers the choice of message, one table row per situation; the others drive one pop-up
 * through time or input.
 */
#include "tilegame/screens/game/ContinuePopUpController.h"

#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "tests/tilegame/screens/game/GameScreenFixture.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/RecordView.h"
#include "tilegame/screens/game/CountdownView.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

class ContinuePopUpControllerTest : public Testing::GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        EnterBuiltInSong();
    }

    // The run as it stands when it is lost: its tally, its best score and the next star's tile.
    void LoseWith(int stars, int score, int best, int tilesToStar)
    {
        // The price test loses twice in the same run, so each loss starts from a cleared tally.
        Counter::Clear();
        Counter::Count(Counter::KeyStar, stars);
        Counter::Count(Counter::KeyScore, score);
        // A best of 0 stands for a song without a record, so nothing is stored. The id has to be
        // the one EnterBuiltInSong selects.
        if (best > 0)
            HighScoreManager::Instance().UpdateHighScore("twinkle-twinkle", best, ScoreType::Score);
        // The next star's record is set relative to these 100 tiles: with tilesToStar 5 it stands
        // at 105, which leaves 5 tiles to go.
        Run()->numTileConsumed = 100;
        Run()->starRecords.fill(0);
        // With a star count outside the array no entry is written, and every record stays 0.
        if (stars >= 0 && stars < static_cast<int>(Run()->starRecords.size()))
            Run()->starRecords[static_cast<std::size_t>(stars)] = 100 + tilesToStar;
        Run()->OnGameOver.Raise();
    }

    // Looks the controller up afresh on each call, so a closed pop-up gives null instead of a
    // stale pointer.
    ContinuePopUpController* Popup() { return dynamic_cast<ContinuePopUpController*>(Kit().Controller(GetName(Scenes::ContinuePopup))); }
    std::string Text(const char* key) { return Platform::Localization::Of(*engine).Get(key); }
    // A missing component counts as not shown. ActiveSelf looks at the object's own switch, not at
    // its parents'.
    static bool Shown(const Platform::Component* component) { return component && component->GetGameObject().ActiveSelf(); }
};

// One lost run and what the pop-up should say about it. The marks are compared only in rows that
// expect a strip.
struct MessageCase {
    const char* name;
    int stars, score, best, tilesToStar;
    enum { Encourage3, Supportive, Encourage1, Nothing } message;
    enum { NoStrip, StarStrip, CrownStrip } strip;
    int marks;
};

class ContinueMessageTest : public ContinuePopUpControllerTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ContinueMessageTest, OneMessageAboutTheNearerGoal)
{
    const MessageCase& c = GetParam();
    LoseWith(c.stars, c.score, c.best, c.tilesToStar);
    ContinuePopUpController* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Negative when the score beats the best (50 - 51 = -1), but used only by the Encourage1 rows,
    // where it is for example 50 - 45 = 5.
    const int gap = c.best - c.score;

    // Both encouragements share one label, so its visibility alone doesn't tell them apart; the
    // text checks below do.
    EXPECT_EQ(Shown(popup->lbEncourageMessage.Get()), c.message == MessageCase::Encourage3 || c.message == MessageCase::Encourage1);
    EXPECT_EQ(Shown(popup->lbSupportiveMessage.Get()), c.message == MessageCase::Supportive);
    if (c.message == MessageCase::Encourage3) {
        EXPECT_EQ(popup->lbEncourageMessage->text, Text("pu_continue_encourage3") + std::to_string(c.score) + Text("pu_continue_encourage4"));
    }
    if (c.message == MessageCase::Encourage1) {
        EXPECT_EQ(popup->lbEncourageMessage->text, Text("pu_continue_encourage1") + std::to_string(gap) + Text("pu_continue_encourage2"));
    }
    if (c.message == MessageCase::Supportive) {
        EXPECT_EQ(popup->lbSupportiveMessage->text,
            Text("pu_continue_supportive1") + std::to_string(c.tilesToStar) + Text("pu_continue_supportive2"));
    }

    EXPECT_EQ(Shown(popup->starView.Get()), c.strip == MessageCase::StarStrip);
    EXPECT_EQ(Shown(popup->crownView.Get()), c.strip == MessageCase::CrownStrip);
    if (c.strip != MessageCase::NoStrip) {
        const RecordView& strip = c.strip == MessageCase::StarStrip ? *popup->starView.Get() : *popup->crownView.Get();
        // The goal being named counts as lit: with 0 stars one mark, with 1 star two.
        EXPECT_EQ(strip.LitCount(), c.marks);
        EXPECT_EQ(strip.Alpha(), 1.0f) << "shown at once";
    }
}

// The nearer goal wins. In NextStarNearer the best is 50 - 20 = 30 points away and the star 10
// tiles, so the star is named; in BestNearer it is 5 points against 10 tiles. NextCrownNearer is a
// tie, 30 against 30, and goes to the crown.
INSTANTIATE_TEST_SUITE_P(Messages, ContinueMessageTest,
    ::testing::Values(MessageCase { "ScoreAboveBest", 1, 51, 50, 5, MessageCase::Encourage3, MessageCase::NoStrip, 0 },
        MessageCase { "NoBestYet", 0, 12, 0, 5, MessageCase::Encourage3, MessageCase::NoStrip, 0 },
        // Matching the best is no new best, and a score of 0 never is: the next star is named.
        MessageCase { "ScoreEqualsBest", 1, 50, 50, 5, MessageCase::Supportive, MessageCase::StarStrip, 2 },
        MessageCase { "NothingScored", 0, 0, 0, 1, MessageCase::Supportive, MessageCase::StarStrip, 1 },
        MessageCase { "NextStarNearer", 1, 20, 50, 10, MessageCase::Supportive, MessageCase::StarStrip, 2 },
        MessageCase { "NextCrownNearer", 4, 20, 50, 30, MessageCase::Supportive, MessageCase::CrownStrip, 2 },
        MessageCase { "SixStarsShowNothing", 6, 20, 50, 10, MessageCase::Nothing, MessageCase::NoStrip, 0 },
        MessageCase { "BestNearer", 1, 45, 50, 10, MessageCase::Encourage1, MessageCase::NoStrip, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinuePopUpControllerTest, ThePriceGrowsWithEachContinueAndTheTrackIsOffMeanwhile)
{
    LoseWith(0, 10, 0, 5);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->lbPriceToContinue->text, "x 3");
    EXPECT_FALSE(Notes()->canTouch);

    Popup()->ContinueGame();
    Step();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Notes()->canTouch);
    LoseWith(0, 10, 0, 5);
    EXPECT_EQ(Popup()->lbPriceToContinue->text, "x 9");
}

TEST_F(ContinuePopUpControllerTest, TooFewDiamondsTakeNothingAndKeepThePopupOpen)
{
    // One diamond short of the first price, 3.
    ProfileHelper::Instance().SetCurrentDiamond(2);
    LoseWith(0, 10, 0, 5);
    Popup()->ContinueGame();
    // Nine seconds, longer than the eight-second countdown, so a countdown still running would
    // have closed the pop-up by now.
    Step(60 * 9);
    EXPECT_NE(Popup(), nullptr) << "the countdown went on after a refused continue";
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 2);
    EXPECT_EQ(Run()->numContinue, 0);
    EXPECT_EQ(Kit().CurrentScreen(), "MainGame");
}

TEST_F(ContinuePopUpControllerTest, TheCountdownLeftAloneFinishesTheGameOnceAfterEightSeconds)
{
    int resultScreens = 0;
    Kit().AddSceneShownListener([&](const std::string& name) { resultScreens += name == "ResultUI"; });
    LoseWith(0, 10, 0, 5);
    const double shownAt = engine->RealtimeNow();
    // Stops just short of eight seconds to show that the pop-up doesn't close early.
    Step(static_cast<int>(7.9 / FRAME));
    EXPECT_NE(Popup(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Kit().CurrentScreen() == "ResultUI"; }, 30));
    EXPECT_NEAR(engine->RealtimeNow() - shownAt, 8.0, 2 * FRAME);
    // Three more seconds would let a second completion show itself in the count.
    Step(60 * 3);
    EXPECT_EQ(resultScreens, 1);
}

TEST_F(ContinuePopUpControllerTest, TheBackKeyFinishesTheGame)
{
    LoseWith(0, 10, 0, 5);
    engine->GetInput().KeyDown(Platform::Key::Back);
    Step(2);
    EXPECT_EQ(Kit().CurrentScreen(), "ResultUI");
    EXPECT_TRUE(Kit().OpenPopups().empty());
}

} // namespace
} // namespace Velto::Pellora
