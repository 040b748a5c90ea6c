// The whole road of a run, in the headless harness with real files and the real song server:
// the game screen opened for a catalog song downloads, parses and prepares it, the player taps,
// loses, continues for diamonds, loses again, lets the countdown finish and reaches the result
// screen; a replay loads nothing and spends one life; a built-in song needs no server.

#include "content/AssetDownloader.h"
#include "content/LevelNotes.h"
#include "content/MidiParser.h"
#include "platform/render/Label.h"
#include "tests/e2e/GameRoad.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/SmfBuilder.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/DiamondEffectController.h"
#include "tilegame/play/InfoTile.h"
#include "tilegame/screens/game/ContinuePopUpController.h"
#include "tilegame/screens/game/CountdownView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using Platform::LogLevel;

// Each TEST_F gets a fresh GameRoad, started with its default options in SetUp; a test that needs
// other options builds its own road under plain TEST. The helpers look their objects up at every
// call and answer null or an empty text when they are absent, so they can serve as wait conditions
// before the pop-up exists.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override { road.StartGame(); }

    ContinuePopUpController* ContinuePopup() { return dynamic_cast<ContinuePopUpController*>(road.Kit().Controller(GetName(Scenes::ContinuePopup))); }
    // Null when the pop-up, the child under Box or its Button component is missing. The tests
    // dereference the result at once, so they first assert that the pop-up is open.
    Platform::Button* PopupButton(const char* name)
    {
        Platform::GameObject* root = road.Kit().SceneRoot(GetName(Scenes::ContinuePopup));
        Platform::GameObject* object = root ? root->Find(std::string("Box/") + name) : nullptr;
        return object ? object->GetComponent<Platform::Button>() : nullptr;
    }
    // With no effect or label in the scene this gives an empty text, so a comparison with a number
    // fails instead of crashing.
    std::string DiamondCounter()
    {
        auto* effect = road.Engine().FindObjectOfType<DiamondEffectController>();
        return effect && effect->lbCounter ? effect->lbCounter->text : "";
    }
    // Taps a few notes, then lets the next one go by: the run is lost by a miss.
    void PlayThenMiss(int notes)
    {
        for (int i = 0; i < notes; ++i) {
            // A failed ASSERT here returns from this helper only, and the calling test runs on;
            // that is why callers check the pop-up themselves afterwards.
            ASSERT_TRUE(road.StepUntil(
                [&] {
                    NoteSimple* next = road.Notes()->GetLastNoteCanTouch();
                    // A note is tapped once it is less than 700 units above the track's bottom
                    // edge: with the edge at -900, a note at y -201 is due and one at -200 still
                    // waits. The null check covers frames with no touchable note.
                    return next && next->GetTransform().LocalPosition().y < road.Notes()->ScreenBottomInTrack() + 700;
                },
                600));
            road.TapNextNote();
        }
        // Either ending is accepted here, the pop-up or the result screen, so a test that needs
        // the offer has to assert it.
        ASSERT_TRUE(road.StepUntil([&] { return ContinuePopup() || road.Kit().CurrentScreen() == "ResultUI"; }, 1800));
    }

    GameRoad road;
};

TEST_F(RoadTest, DownloadPlayContinueLoseAgainReachTheResultAndReplay)
{
    const SongDataModel song = road.CatalogSong("auld-lang-syne");
    // Lives and diamonds are read before the run opens, because opening it already costs a life.
    // Later checks are differences from these, so they don't depend on what a new profile holds,
    // beyond the 3 diamonds the continue costs.
    const int livesAtStart = ProfileHelper::Instance().CurrentLife();
    const int diamondsAtStart = ProfileHelper::Instance().CurrentDiamond();

    road.OpenMainGame(song);
    // Downloading is a passing state, so it is waited for first; a wait for the start tile alone
    // would run past it and the progress panel could not be checked.
    ASSERT_TRUE(road.StepUntil([&] { return road.Screen() && road.Screen()->currentState == GameRoad::UIState::Downloading; }, 120));
    EXPECT_TRUE(road.Screen()->levelLoader->GetGameObject().ActiveSelf()) << "the progress panel shows while downloading";
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));

    // Downloaded once, stored under a hidden name, its tiles prepared and cached.
    EXPECT_EQ(road.ServedRequests(), 1);
    EXPECT_EQ(AssetDownloader::Instance().Database().assets.count(song.songURL), 1u);
    EXPECT_TRUE(std::filesystem::exists(road.Harness().DataPath() / (song.storeID + ".bytes")));
    EXPECT_FALSE(road.Screen()->levelLoader->GetGameObject().ActiveSelf()) << "the progress panel is gone";
    // The two sizes would also agree if both lists were empty; the next check rules that out.
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.noteData.size(), road.Screen()->levelData.noteData.size());
    EXPECT_FALSE(road.Screen()->levelData.noteData.empty());
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), livesAtStart - 1);

    road.TapStartTile();
    ASSERT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
    PlayThenMiss(3);
    ContinuePopUpController* popup = ContinuePopup();
    ASSERT_NE(popup, nullptr) << "no continue offered";
    road.Harness().Step();

    // The price of the first continue and the word about the score: no best yet, so the run
    // already matches it.
    EXPECT_EQ(popup->priceToContinue, 3);
    EXPECT_EQ(popup->lbPriceToContinue->text, "x 3");
    // The expected message is put together from the live score and the current language's texts,
    // so the check holds whatever the score or the language.
    const int score = Counter::GetQuantity(Counter::KeyScore);
    EXPECT_GT(score, 0);
    ASSERT_TRUE(popup->lbEncourageMessage->GetGameObject().ActiveSelf());
    const Platform::Localization& text = Platform::Localization::Of(road.Engine());
    EXPECT_EQ(popup->lbEncourageMessage->text, text.Get("pu_continue_encourage3") + std::to_string(score) + text.Get("pu_continue_encourage4"));
    EXPECT_FALSE(road.Notes()->canTouch);
    EXPECT_EQ(road.Kit().CurrentScreen(), "MainGame") << "the game screen stays under the pop-up";

    road.TapButton(*PopupButton("Continue"));
    // Payment and continue count are checked straight after the tap, the pop-up's closing and the
    // return of touch one frame later.
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamondsAtStart - 3);
    EXPECT_EQ(road.Run()->numContinue, 1);
    road.Harness().Step();
    EXPECT_EQ(ContinuePopup(), nullptr);
    EXPECT_TRUE(road.Notes()->canTouch);
    EXPECT_EQ(DiamondCounter(), std::to_string(diamondsAtStart - 3)) << "the counter shows what the continue left";

    // The continued run resumes with a tap on its next note, and is lost again.
    ASSERT_TRUE(road.StepUntil([&] { return road.Run()->CurrentGameStage() == GameRoad::State::Continue; }, 300));
    road.TapNextNote();
    EXPECT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
    PlayThenMiss(1);
    // Fetched again, since the first pop-up was closed and its controller pointer must not be used
    // any more.
    popup = ContinuePopup();
    ASSERT_NE(popup, nullptr);
    road.Harness().Step();
    // The second offer costs 9 after the first cost 3. It is never taken, so the wallet checked
    // below is still only 3 down.
    EXPECT_EQ(popup->priceToContinue, 9);

    // Left alone, the countdown ends the game after 8 s and the result screen opens.
    const double shownAt = road.Engine().RealtimeNow();
    // The limit of 540 frames is nine seconds at 60 a second, one more than the countdown needs.
    // The clock was read a frame after the pop-up was seen, which the tolerance of 0.1 s covers.
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 9 * 60));
    EXPECT_NEAR(road.Engine().RealtimeNow() - shownAt, 8.0, 0.1);
    EXPECT_EQ(SceneManager::Instance().CurrentScene, Scenes::ResultUI);
    EXPECT_EQ(SceneManager::Instance().BeforeScene, Scenes::MainGame);
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamondsAtStart - 3);
    EXPECT_TRUE(road.Kit().OpenPopups().empty());

    // The result screen's replay: nothing is loaded, one life is spent.
    const int livesBeforeReplay = ProfileHelper::Instance().CurrentLife();
    SceneManager::Instance().OpenScene(Scenes::MainGame, std::string("replay"), SceneChange::Instant);
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "MainGame"; }, 60));
    // The screen is already past Downloading when it first shows, and the request count below is
    // still the 1 of the first run.
    EXPECT_EQ(road.Screen()->currentState, GameRoad::UIState::TransitioningToGamePlay);
    EXPECT_FALSE(road.Screen()->levelLoader->GetGameObject().ActiveSelf());
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 120));
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), livesBeforeReplay - 1);
    EXPECT_EQ(road.ServedRequests(), 1);
    EXPECT_EQ(road.Run()->numContinue, 0);
    road.TapStartTile();
    EXPECT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
}

TEST(RoadWithoutServer, ABuiltInSongPlaysFromItsShippedTiles)
{
    GameRoad road({ .songServer = false });
    road.StartGame();
    SongDataModel song = road.CatalogSong("twinkle-twinkle");
    song.songURL = "http://127.0.0.1:9/nowhere.mid"; // would fail at once if it were ever asked for
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 300));

    EXPECT_GT(road.Run()->GetTotalTitles(), 0);
    // Reaching the start tile shows that the song loaded; the absent database file and warning
    // show that no download was recorded or failed on the way.
    EXPECT_FALSE(std::filesystem::exists(road.Harness().DataPath() / AssetDownloader::DB_FILE));
    EXPECT_FALSE(road.Harness().Log().Contains(LogLevel::Warning, "Song download failed"));
    road.TapStartTile();
    EXPECT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
}

TEST_F(RoadTest, AfterARestartTheSongComesFromTheCachesAlone)
{
    const SongDataModel song = road.CatalogSong("jingle-bells");
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    // Pins the count before the restart; without it, the same check afterwards could not tell a
    // stored copy from a second download.
    ASSERT_EQ(road.ServedRequests(), 1);
    const int lives = ProfileHelper::Instance().CurrentLife();

    road.Restart();
    EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), lives) << "the life spent was not saved when the game quit";
    road.OpenMainGame(road.CatalogSong("jingle-bells"));
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    EXPECT_EQ(road.ServedRequests(), 1) << "the stored copy was not used";
    EXPECT_GT(road.Run()->GetTotalTitles(), 0);
}

TEST_F(RoadTest, AContinueBoughtJustBeforeTheAppIsPausedResumesAfterThePause)
{
    road.OpenMainGame(road.CatalogSong("ode-to-joy"));
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    road.TapStartTile();
    PlayThenMiss(2);
    ASSERT_NE(ContinuePopup(), nullptr);
    road.Harness().Step();
    road.TapButton(*PopupButton("Continue"));
    ASSERT_EQ(road.Run()->numContinue, 1);

    // The window loses focus within the wait before the run resumes, then comes back.
    road.Engine().SetPaused(true);
    road.Engine().SetPaused(false);
    ASSERT_TRUE(road.StepUntil([&] { return road.Run()->CurrentGameStage() == GameRoad::State::Continue; }, 120)) << "the paid continue was lost";
    road.TapNextNote();
    EXPECT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::Playing);
}

TEST(RoadSongOrder, ADownloadedSongIsBuiltAsEveryOtherBuildOfItsTilesIs)
{
    // Chords of four notes on both tracks, many of them: at one onset the notes must keep the
    // file's order, as the content tool and the shipped tiles keep it.
    SmfBuilder smf(96);
    SmfBuilder::Track& playback = smf.AddTrack().Tempo(0, 500000);
    for (int beat = 0; beat < 24; ++beat)
        for (int voice = 0; voice < 4; ++voice)
            playback.Note(static_cast<std::uint64_t>(beat) * 96, 96, 48 + (beat + voice * 5) % 24);
    SmfBuilder::Track& melody = smf.AddTrack();
    for (int beat = 0; beat < 24; ++beat)
        for (int voice = 0; voice < 4; ++voice)
            melody.Note(static_cast<std::uint64_t>(beat) * 96, 96, 84 - (beat * 3 + voice * 7) % 20);
    const std::vector<std::uint8_t> bytes = smf.Build();
    // The expected level is made from the same bytes without the game: parse, take the tracks,
    // sort by onset.
    MidiData midi;
    MidiParser::ParseNotesData(bytes, midi);
    LevelDataModel expected;
    ASSERT_TRUE(LevelNotes::TakeTracks(midi, expected));
    LevelNotes::SortByOnset(expected);

    GameRoad road({ .songServer = false, .renderer = false });
    road.StartGame();
    LoopbackHttp server;
    // This must be a song that is downloaded; a built-in one would load its shipped tiles and
    // never ask for this address.
    SongDataModel song = road.CatalogSong("auld-lang-syne");
    song.songURL = server.Put("chords.mid", std::string(bytes.begin(), bytes.end()));
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    // Whole lists are compared, so a swap of two notes within one chord fails.
    EXPECT_EQ(road.Screen()->levelData.noteData, expected.noteData);
    EXPECT_EQ(road.Screen()->levelData.playbackData, expected.playbackData);
}

TEST(RoadListening, TheGameScreenOffersListeningAndItsStopButtonEndsIt)
{
    GameRoad road({ .songServer = false });
    road.StartGame();
    road.OpenMainGame(road.CatalogSong("twinkle-twinkle"));
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 300));
    Platform::GameObject* root = road.Kit().SceneRoot("MainGame");
    Platform::GameObject* listen = root ? root->Find("MainGame/HUD/StartDecorations/Listen") : nullptr;
    Platform::GameObject* stop = root ? root->Find("MainGame/HUD/StopListening") : nullptr;
    ASSERT_NE(listen, nullptr);
    ASSERT_NE(stop, nullptr);

    road.TapButton(*listen->GetComponent<Platform::Button>());
    EXPECT_EQ(road.Run()->CurrentGameStage(), GameRoad::State::AutoPlay);
    EXPECT_TRUE(road.Run()->isListenThisSong);
    road.Harness().Step(180);
    // Tiles are consumed while the score stays 0: listening plays the notes without counting them
    // as the player's.
    EXPECT_GT(road.Run()->numTileConsumed, 0) << "the song plays itself";
    EXPECT_EQ(Counter::GetQuantity(Counter::KeyScore), 0);
    ASSERT_TRUE(stop->ActiveSelf());

    // Taps the screen at the spot where the button is drawn, found through the UI camera.
    road.Tap(road.Kit().UiCamera()->WorldToScreenPoint(stop->GetTransform().Position()));
    // Only the result screen ends this wait, so a continue pop-up would let it run out and fail.
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 120)) << "listening never offers a continue";
    EXPECT_FALSE(stop->ActiveSelf()) << "the stop button stayed after stopping";
}

TEST(RoadWithoutServer, ALongTitleIsDrawnOnOneLineWithinItsCard)
{
    GameRoad road({ .songServer = false });
    road.StartGame();
    SongDataModel song = road.CatalogSong("twinkle-twinkle");
    song.name = "In the Hall of the Mountain King";
    road.OpenMainGame(song);
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 300));
    road.Harness().Step();
    const Platform::Label& title = *road.Run()->infoTile->lbTitle;
    ASSERT_EQ(title.text, song.name);
    // Without a positive width limit the next check would have nothing to measure against.
    ASSERT_GT(title.maxWidth, 0);
    EXPECT_LE(title.DrawnSize().x, title.maxWidth + 0.5f) << "the title runs past its card";
    // At font size 40 the limit is 60: one line fits below it, while two lines would need about
    // 80.
    EXPECT_LT(title.DrawnSize().y, title.fontSize * 1.5f) << "the title takes more than one line, over the best score";
}

} // namespace
} // namespace Velto::Testing
