/*
 * Drives the game screen's controller through entering, leaving, replaying, switching songs, a
 * failed download and the end of a run. Most tests enter the built-in song first, then open
 * another screen or raise OnGameOver and read the controller's state, the open pop-ups and the
 * current screen. Several of them look at the result without stepping a frame, so they also fix
 * what has to happen within the call itself.
 */
#include "tilegame/screens/game/MainGameSceneController.h"

#include "content/LevelLoader.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "tests/tilegame/screens/game/GameScreenFixture.h"
#include "tilegame/play/InfoTile.h"
#include "tilegame/play/NoteStart.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

using UIState = MainGameSceneController::UIState;

class MainGameSceneControllerTest : public Testing::GameScreenTest {};

TEST_F(MainGameSceneControllerTest, EnteringAgainRegistersEachHandlerOnce)
{
    EnterBuiltInSong();
    // Several rounds are needed because a handler that was not removed would add one subscriber
    // per visit: the count would read 2 after the first return and 3 after the second.
    for (int visit = 0; visit < 3; ++visit) {
        SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
        LevelLoader& loader = *Screen()->levelLoader.Get();
        // Left: the download-error handler alone stays until the next visit replaces it.
        EXPECT_EQ(loader.OnSongParsed.SubscriberCount(), 0u);
        EXPECT_EQ(loader.OnDownloadSongProgress.SubscriberCount(), 0u);
        EXPECT_EQ(loader.OnDownloadSongError.SubscriberCount(), 1u);
        EXPECT_EQ(Run()->OnGameOver.SubscriberCount(), 0u);
        SceneManager::Instance().OpenScene(Scenes::MainGame, {}, SceneChange::Instant);
        ASSERT_TRUE(StepUntil([&] { return Kit().CurrentScreen() == "MainGame"; }, 60));
        EXPECT_EQ(loader.OnSongParsed.SubscriberCount(), 1u);
        EXPECT_EQ(loader.OnDownloadSongProgress.SubscriberCount(), 1u);
        EXPECT_EQ(loader.OnDownloadSongError.SubscriberCount(), 1u);
        EXPECT_EQ(Run()->OnGameOver.SubscriberCount(), 1u);
    }
}

TEST_F(MainGameSceneControllerTest, TheSongCardTheStartTileAndTheEndlessBannerFollowTheLanguage)
{
    HighScoreManager::Instance().UpdateHighScore("twinkle-twinkle", 123, ScoreType::Score);
    // Set before the screen is entered, so the first checks cover texts made in Japanese and the
    // later ones a change while they are on show.
    Platform::Localization::Of(*engine).SetCurrentLanguage("Japanese");
    EnterBuiltInSong();
    Step(2);
    // The references are kept across the language changes, so the same labels have to be rewritten
    // in place.
    const Platform::Label& best = *Run()->infoTile->lbBestScore;
    const Platform::Label& start = *Run()->noteStart->textStart->GetComponent<Platform::Label>();
    Platform::GameObject& endlessBanner = *Run()->endlessLabel.Get();
    endlessBanner.SetActive(true); // shown when the song's third loop starts
    const Platform::Label& endless = *endlessBanner.GetComponent<Platform::Label>();
    Step(2);
    EXPECT_EQ(best.text, "\u30D9\u30B9\u30C8: 123");
    EXPECT_EQ(start.text, "\u30B9\u30BF\u30FC\u30C8");
    EXPECT_EQ(endless.text, "\u30A8\u30F3\u30C9\u30EC\u30B9");
    Platform::Localization::Of(*engine).SetCurrentLanguage("Korean");
    Step(2);
    EXPECT_EQ(best.text, "\uCD5C\uACE0 \uC810\uC218: 123");
    EXPECT_EQ(start.text, "\uC2DC\uC791");
    EXPECT_EQ(endless.text, "\uBB34\uD55C \uBAA8\uB4DC");

    // A song without a best shows none, in any language.
    Run()->infoTile->SetBestScore(0);
    Platform::Localization::Of(*engine).SetCurrentLanguage("English");
    Step(2);
    EXPECT_EQ(best.text, "");
}

TEST_F(MainGameSceneControllerTest, AReplayLoadsNothingHidesThePanelAtOnceAndSpendsOneLife)
{
    EnterBuiltInSong();
    // Leaves the screen with its song loaded, which is what a replay starts from.
    SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    const int lives = ProfileHelper::Instance().CurrentLife();

    // Straight to the screen, without navigation's wait, to see the frame it is shown in.
    Kit().Screen("MainGame", std::string("replay"));
    // No frame has been stepped since the screen was asked for, so a loading panel that flashed up
    // for one frame would fail here.
    EXPECT_EQ(Screen()->currentState, UIState::TransitioningToGamePlay);
    EXPECT_FALSE(Screen()->levelLoader->GetGameObject().ActiveSelf());
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), lives - 1);
    EXPECT_TRUE(Notes()->gameStarted);
    // The replay command is used up on entry; left in place, it would still be there for the next
    // visit.
    EXPECT_TRUE(Screen()->command.empty());
}

TEST_F(MainGameSceneControllerTest, AnotherSongIsLoadedAfresh)
{
    EnterBuiltInSong();
    SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    GameManager::Instance().SessionData()->currentLevel.songData = CatalogSong("ode-to-joy");
    Kit().Screen("MainGame");
    // Read before any step: a different song has to go back through loading, although the screen
    // still holds the previous song's level.
    EXPECT_EQ(Screen()->currentState, UIState::Downloading);
    EXPECT_TRUE(Screen()->levelLoader->GetGameObject().ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return Screen()->currentState == UIState::TransitioningToGamePlay; }, 300));
    // The state alone would also fit the old level, so the cached data is checked to name the new
    // song.
    EXPECT_EQ(Run()->CachedLevelData().songData.storeID, "ode-to-joy");
}

TEST_F(MainGameSceneControllerTest, AShippedTileRecordOfAnotherVersionIsIgnored)
{
    SongDataModel song = CatalogSong("twinkle-twinkle");
    // The shipped tiles no longer match this version, so the song has to come from its address,
    // where the download fails.
    song.version += 1;
    song.songURL = "http://127.0.0.1:9/twinkle-twinkle.mid"; // nobody listens there
    GameManager::Instance().SessionData()->currentLevel.songData = song;
    // Opened by hand, because EnterBuiltInSong would put the unchanged song back and wait for a
    // state that isn't reached here.
    SceneManager::Instance().OpenScene(Scenes::MainGame, {}, SceneChange::Instant);
    ASSERT_TRUE(StepUntil([&] { return Screen() && Screen()->currentState == UIState::DownloadError; }, 1200));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Song download failed with error: "));
}

TEST_F(MainGameSceneControllerTest, ARunInListeningModeNeverOffersAContinue)
{
    EnterBuiltInSong();
    // The run has used no continue, so the listening flag alone is what keeps the pop-up away.
    Run()->isListenThisSong = true;
    Run()->OnGameOver.Raise();
    EXPECT_TRUE(Kit().OpenPopups().empty());
    EXPECT_FALSE(Notes()->gameStarted);
    EXPECT_EQ(Kit().CurrentScreen(), "ResultUI");
}

TEST_F(MainGameSceneControllerTest, WithContinuesLeftTheGameOverOffersOneOverTheScreen)
{
    EnterBuiltInSong();
    Run()->OnGameOver.Raise();
    EXPECT_EQ(Kit().CurrentScreen(), "MainGame");
    ASSERT_EQ(Kit().OpenPopups(), std::vector<std::string> { "ContinuePopup" });

    // Out of continues: straight to the result screen.
    Kit().Close();
    // At the configured maximum no continue is left. The pop-up of the first loss was closed
    // above, so the second loss is judged by itself.
    Run()->numContinue = GameManager::Instance().GameConfigs().maxContinuePerGame;
    Run()->OnGameOver.Raise();
    EXPECT_EQ(Kit().CurrentScreen(), "ResultUI");
}

} // namespace
} // namespace Velto::Pellora
