// The result screen: stars and crowns from the tally, a scoreless run's life given back, best
// results kept only for a new best, the songs a new star total unlocks in catalog order with
// their pop-up, and the replay and menu ways out.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Toggle.h"
#include "progression/AchievementHelper.h"
#include "tests/tilegame/screens/progress/ScreensFixture.h"
#include "tilegame/screens/progress/ResultSceneController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

// ShowResult puts in place what a finished run leaves behind (the score, the star tally and the
// song played) and opens the result screen on it, so no game has to be played. Lit and Property
// then read the outcome from the marks on screen and from the achievement counters.
class ResultTest : public ScreensTest {
protected:
    // The order matters: the counters and the session's song must be set before the scene opens,
    // since the result is worked out while it opens and tests read it without running a frame.
    // Clearing first keeps the tally of an earlier call in the same test out of this one.
    ResultSceneController& ShowResult(const SongDataModel& song, int score, int starTally)
    {
        Counter::Clear();
        Counter::Count(Counter::KeyScore, score);
        Counter::Count(Counter::KeyStar, starTally);
        GameManager::Instance().SessionData()->currentLevel.songData = song;
        SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
        ResultSceneController* result = Controller<ResultSceneController>(Scenes::ResultUI);
        EXPECT_NE(result, nullptr);
        return *result;
    }
    // A mark counts only when it is both visible and switched on, so a hidden row of marks gives 0
    // whatever its toggles say. The bool adds 0 or 1 to the sum.
    static int Lit(const std::vector<Platform::Handle<Platform::ToggleMark>>& marks)
    {
        int lit = 0;
        for (const auto& mark : marks)
            lit += mark->GetGameObject().ActiveSelf() && mark->IsOn();
        return lit;
    }
    int Property(const char* id) { return AchievementHelper::Instance().AchievementManager().GetPropertyValue(id); }
};

// The name becomes the test's suffix; stars and crowns are what the tally is expected to split
// into.
struct TallyCase {
    const char* name;
    int tally;
    int stars;
    int crowns;
};

class ResultTallyTest : public ResultTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(ResultTallyTest, StarsAndCrownsComeFromTheTally)
{
    const TallyCase& c = GetParam();
    // The second argument of Song is the number of stars it needs, so this catalog has one open
    // song and nothing left to unlock.
    SetCatalog({ Song(1, 0) });
    ResultSceneController& result = ShowResult(Song(1, 0), 250, c.tally);
    EXPECT_EQ(result.star, c.stars);
    EXPECT_EQ(result.crown, c.crowns);
    // 90 frames, a second and a half, is just the time the score takes to count up to its final
    // text.
    Step(90);
    SongItemView& panel = *result.songInfo.Get();
    EXPECT_EQ(Lit(panel.crownImages), c.crowns);
    // Crowns take the place of stars on the panel. A tally of 5 lights two crowns and no star, yet
    // the three stars are still recorded as the song's best below.
    EXPECT_EQ(Lit(panel.starImages), c.crowns > 0 ? 0 : c.stars);
    EXPECT_EQ(HighScoreManager::Instance().GetHighScore("song-1", ScoreType::Star), c.stars);
    EXPECT_EQ(HighScoreManager::Instance().GetHighScore("song-1", ScoreType::Crown), c.crowns);
    EXPECT_EQ(result.lbScore->text, "250") << "counted up in a second and a half";
}

// The names are plain words because gtest accepts only letters, digits and underscores in a
// parameter's name.
INSTANTIATE_TEST_SUITE_P(Tallies, ResultTallyTest,
    ::testing::Values(TallyCase { "None", 0, 0, 0 }, TallyCase { "Two", 2, 2, 0 }, TallyCase { "FiveIsThreeStarsTwoCrowns", 5, 3, 2 },
        TallyCase { "SixIsThreeCrowns", 6, 3, 3 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, AScorelessRunGivesItsLifeBack)
{
    SetCatalog({ Song(1, 0) });
    // Starts at four lives so that the one given back shows as 4 + 1 = 5.
    SetWallet(4, 0);
    ShowResult(Song(1, 0), 0, 0);
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), 5);
    EXPECT_EQ(HighScoreManager::Instance().GetHighScore("song-1", ScoreType::Score), 0);
    // A best of 0 would not prove by itself that anything was recorded, so the list of bests is
    // checked as well.
    ASSERT_NE(HighScoreManager::Instance().GetCurrentHighScoreList()->size(), 0u) << "a first result counts as a best, even with 0";
}

TEST_F(ResultTest, ARunBelowTheBestRecordsNoStarsAndShowsTheBest)
{
    SetCatalog({ Song(1, 0) });
    // The stored best is higher in score (500 against 300) but lower in stars (1 against 3), which
    // shows that the score alone decides whether a run is a new best.
    HighScoreManager::Instance().UpdateHighScore("song-1", 500, ScoreType::Score);
    HighScoreManager::Instance().UpdateHighScore("song-1", 1, ScoreType::Star);
    // Taken after the best is planted, so any difference later can come only from the run.
    const int stars = HighScoreManager::Instance().TotalStars();
    ResultSceneController& result = ShowResult(Song(1, 0), 300, 3);
    EXPECT_EQ(HighScoreManager::Instance().GetHighScore("song-1", ScoreType::Star), 1);
    EXPECT_EQ(HighScoreManager::Instance().TotalStars(), stars);
    EXPECT_EQ(result.lbHighScore->text, Platform::Localization::Of(*engine).Get("maingame_highscore") + " 500");
    // Runs well past the two seconds after which a new best would show its effect, so its absence
    // is not merely a matter of checking too early.
    Step(200);
    EXPECT_FALSE(result.animatorBestScoreEffect->ActiveSelf());
    EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup));
    EXPECT_EQ(Property("turn3Stars"), 1) << "the run's own three stars still count";
    // The song's own counter moves only when the marks are kept as its best, unlike the run's
    // counter above.
    EXPECT_EQ(Property("song3Stars"), 0);
}

TEST_F(ResultTest, ANewBestShowsItsEffectAndUnlocksTheSongsTheStarsNowReach)
{
    // Stars 10 -> 12 with songs needing 10, 11, 12 and 13, the one needing 12 bought already but
    // for one copy: the songs needing 11 and 12 (not bought) are offered, in catalog order.
    std::vector<SongDataModel> catalog { Song(1, 0), Song(2, 12), Song(3, 10), Song(4, 11), Song(5, 13), Song(6, 12) };
    // At 12 stars song-1 and song-3 were open already, song-2 and song-4 become reachable, song-5
    // still needs one more, and song-6 drops out because it is bought.
    SetCatalog(catalog);
    ProfileHelper::Instance().ListBoughtSongs()->push_back("song-6");
    GiveStars(10);
    // Read before the result opens, so the checks measure the growth and not whatever the set-up
    // had counted.
    const int played = Property("numSongPlayed");
    ResultSceneController& result = ShowResult(Song(1, 0), 400, 2);
    // A new best leaves no older one to show, so the label stays empty.
    EXPECT_TRUE(result.lbHighScore->text.empty());
    EXPECT_EQ(HighScoreManager::Instance().TotalStars(), 12);
    // Checked before any further frame has run: the two songs are counted when the result opens,
    // not when the pop-up appears.
    EXPECT_EQ(Property("numSongPlayed"), played + 2) << "counted as they are unlocked";
    EXPECT_TRUE(result.hasNewSongsUnlocked);
    EXPECT_TRUE(GameManager::Instance().SessionData()->needAttentionSongList);

    // The buttons rise in as the count ends, before the new best and the pop-up.
    ASSERT_TRUE(StepUntil([&] { return result.ButtonsShown(); }, 200));
    // No start time is subtracted from the clock, so running extra frames before ShowResult would
    // shift this expected time and the one for the best score effect.
    EXPECT_NEAR(engine->RealtimeNow(), ResultSceneController::BUTTONS_DELAY + 2 * FRAME, 0.1);
    ASSERT_TRUE(StepUntil([&] { return result.animatorBestScoreEffect->ActiveSelf(); }, 200));
    EXPECT_NEAR(engine->RealtimeNow(), 2.0 + 2 * FRAME, 0.1);
    // The rise has to be over by the time the effect appears, so the buttons stand exactly where
    // they belong.
    EXPECT_FLOAT_EQ(result.controlButtons->GetTransform().LocalPosition().y, result.buttonsAt.y) << "in place";
    ASSERT_TRUE(StepUntil([&] { return PopupOpen(Scenes::SongUnlockedPopup); }, 200));
    auto* popup = Controller<UnlockSongPopupController>(Scenes::SongUnlockedPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->newSongs.newlyUnlockedSongs.size(), 2u);
    // song-2 needs 12 stars and song-4 needs 11, so this order can only come from the catalog and
    // not from sorting by stars.
    EXPECT_EQ(popup->newSongs.newlyUnlockedSongs[0].storeID, "song-2");
    EXPECT_EQ(popup->newSongs.newlyUnlockedSongs[1].storeID, "song-4");

    // The reveal: rows filled after a pause, then the close button.
    ASSERT_TRUE(StepUntil([&] { return popup->buttonClose->ActiveSelf(); }, 300));
    EXPECT_TRUE(popup->listSongItems[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->listSongItems[1]->Model().storeID, "song-4");
    // The pop-up has more rows than there are songs here; those without a song stay hidden.
    EXPECT_FALSE(popup->listSongItems[2]->GetGameObject().ActiveSelf());
    popup->ClosePopup();
    // Two more seconds on the result screen, enough to catch a pop-up that came back.
    Step(120);
    EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup)) << "shown once";
    EXPECT_EQ(Property("numSongPlayed"), played + 2) << "counted once";
}

TEST_F(ResultTest, ATapOrEnterTellsTheWholeResultAtOnce)
{
    // Each way on a song of its own, whose three stars unlock one more song.
    SetCatalog({ Song(1, 0), Song(2, 0), Song(3, 3), Song(4, 6) });
    // The tap goes first and lifts the total to 3 stars, which opens song-3; the key then brings
    // it to 6, which opens song-4. Playing the same song twice would add no stars and so unlock
    // nothing the second time.
    for (const bool key : { false, true }) {
        ResultSceneController& result = ShowResult(Song(key ? 2 : 1, 0), 250, 3);
        // Only three frames in, the score is still counting and neither the buttons nor the effect
        // are due.
        Step(3);
        Platform::Input& input = engine->GetInput();
        if (key) {
            // Press and release fall on separate frames, so the game sees both states of the key.
            input.KeyPress("Return");
            Step();
            input.KeyRelease("Return");
        } else {
            // The middle of the screen, between the score and the best, clear of every button.
            input.PointerDown(0, { 270, 480 });
            Step();
            input.PointerUp(0, { 270, 480 });
        }
        Step();
        // Five frames have passed instead of the usual 90, so the full score shows that the count
        // was cut short.
        EXPECT_EQ(result.lbScore->text, "250") << key;
        EXPECT_TRUE(result.ButtonsShown()) << key;
        EXPECT_FLOAT_EQ(result.controlButtons->GetTransform().LocalPosition().y, result.buttonsAt.y) << key;
        EXPECT_TRUE(result.animatorBestScoreEffect->ActiveSelf()) << key;
        EXPECT_TRUE(PopupOpen(Scenes::SongUnlockedPopup)) << key;
        EXPECT_EQ(Kit().CurrentScreen(), "ResultUI") << "no button was pressed";
        SceneManager::Instance().CloseScene();
        // Runs past the moment at which the pop-up would have come by itself, had the shortcut
        // left its timer going.
        Step(200);
        EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup)) << "not shown a second time";
        SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant); // so the next result is a new showing
        Step();
    }
}

// Menu and BackKey are expected to end on a screen where the pop-up may show at once, while Replay
// passes through the game first and has to hold it back.
enum class WayOut { Menu, BackKey, Replay };

struct WayOutCase {
    const char* name;
    WayOut way;
};

class ResultLeftEarlyTest : public ResultTest, public ::testing::WithParamInterface<WayOutCase> {};

// However soon the player leaves, the songs the result unlocked are counted and shown: over
// the song list, or on the result of the run played again.
TEST_P(ResultLeftEarlyTest, TheUnlockedSongsAreCountedAndShownOnTheNextScreen)
{
    // Three stars reach both song-2 and song-3, hence the two songs counted and offered below.
    SetCatalog({ Song(1, 0), Song(2, 2), Song(3, 3) });
    // Replay needs a life; with none it would open the lives pop-up and never reach the game.
    SetWallet(5, 0);
    const int played = Property("numSongPlayed");
    ResultSceneController& result = ShowResult(Song(1, 0), 250, 3);
    switch (GetParam().way) {
    case WayOut::Menu: result.Menu(); break;
    case WayOut::BackKey: result.OnKeyBack(); break;
    case WayOut::Replay:
        result.Replay();
        Step(30);
        ASSERT_EQ(Kit().CurrentScreen(), "MainGame");
        EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup)) << "never over the game";
        // A score of 10 against the best of 250 with no stars unlocks nothing by itself, so a
        // pop-up on this second result can only carry the songs of the first.
        ShowResult(Song(1, 0), 10, 0); // the run played again, no better
        // The delay is in seconds: times 60 gives frames, and five more leave room for the pop-up
        // to open.
        Step(ResultSceneController::UNLOCK_POPUP_DELAY * 60 + 5);
        break;
    }
    Step();
    // Two in every case: with Replay, the second result must not count the same songs again.
    EXPECT_EQ(Property("numSongPlayed"), played + 2);
    ASSERT_TRUE(PopupOpen(Scenes::SongUnlockedPopup));
    auto* popup = Controller<UnlockSongPopupController>(Scenes::SongUnlockedPopup);
    ASSERT_EQ(popup->newSongs.newlyUnlockedSongs.size(), 2u);
    EXPECT_EQ(popup->newSongs.newlyUnlockedSongs[0].storeID, "song-2");
    SceneManager::Instance().CloseScene();
    Step(300);
    EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup)) << "shown once";
    EXPECT_EQ(Property("numSongPlayed"), played + 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ResultLeftEarlyTest,
    ::testing::Values(WayOutCase { "Menu", WayOut::Menu }, WayOutCase { "BackKey", WayOut::BackKey }, WayOutCase { "Replay", WayOut::Replay }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, TheUnlockPopUpWithoutDataClosesAndASongFromItStartsOnce)
{
    // Opened with no songs to show, the pop-up must take itself down within one frame and leave a
    // warning in the log.
    SceneManager::Instance().OpenPopup(Scenes::SongUnlockedPopup);
    Step();
    EXPECT_FALSE(PopupOpen(Scenes::SongUnlockedPopup));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Trying to show new unlocked songs without any data. Closing scene"));

    SetCatalog({ Song(1, 0), Song(2, 0) });
    SceneManager::Instance().OpenPopup(Scenes::SongUnlockedPopup, NewlyUnlockedSongModel { { Song(1, 0), Song(2, 0) } });
    auto* popup = Controller<UnlockSongPopupController>(Scenes::SongUnlockedPopup);
    ASSERT_NE(popup, nullptr);
    // The first song clicked wins. The second click comes before the scene has changed and must
    // neither replace song-2 nor start another game.
    popup->OnSongClicked(Song(2, 0));
    popup->OnSongClicked(Song(1, 0));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, "song-2");
    EXPECT_EQ(log.Count("Play song in UNLOCKED POPUP"), 1);
}

TEST_F(ResultTest, ReplayNeedsALifeAndMenuGoesToTheSongList)
{
    SetCatalog({ Song(1, 0) });
    ResultSceneController& result = ShowResult(Song(1, 0), 100, 1);
    // Emptied only after the result is open, so the replay button is the first thing to meet the
    // empty wallet.
    SetWallet(0, 0);
    result.Replay();
    Step();
    EXPECT_TRUE(PopupOpen(Scenes::LivesPopup));
    // A refused replay must not mark the screen as leaving, or the player would be stuck on it;
    // Menu working right afterwards shows that it did not.
    EXPECT_FALSE(result.isNavigatingAway);
    SceneManager::Instance().CloseScene();
    result.Menu();
    EXPECT_TRUE(result.isNavigatingAway);
    EXPECT_EQ(Kit().CurrentScreen(), "SongList");
}

} // namespace
} // namespace Velto::Testing
