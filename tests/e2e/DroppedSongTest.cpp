// A MIDI file dropped on the window, as the executable wires it: from the home screen the menus
// give way to the game screen on the player's song, which is played on keys, and Escape brings
// the home screen back; a file whose track 1 is silent asks which track is the melody, by keys
// or a tap; a tile run going on is given up for the home screen; from the hub or a timeline song,
// Escape returns there; a file that is no song is refused and the game goes on where it was.

#include "app/hub/HubStart.h"
#include "app/playmode/PlayMode.h"
#include "app/playmode/TrackChoice.h"
#include "platform/engine/Camera.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/UiEvents.h"
#include "progression/SceneManager.h"
#include "tests/e2e/KeyPresses.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/GameStart.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/SongItem.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using State = PelloraGamePlay::GameState;

// Registers the tile game, the hub and the timeline game together, because a file can be dropped
// in any of them and Escape must lead back to the right one. The tests hand files to the engine's
// input and then step until the expected scene or object appears. The helpers that wait for the
// question or the run report a time-out as null or false, so the caller has to assert on the
// result.
class DroppedSongTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override
    {
        RegisterGame(engine);
        RegisterHub(engine);
        Ovo::TimelineScene::Register(engine);
        PlayDroppedSongs(engine);
    }

    // A drop hands over a path, so the bytes must be on disk. The stream is a temporary, closed at
    // the end of its statement, so the file is complete before the path is returned. Binary mode
    // keeps the MIDI bytes from being changed as line ends.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // Returns as soon as HomeUI is the current screen. The daily reward may still open on top of
    // it, so a test that taps the home screen has to close that first.
    void ReachHome()
    {
        harness->LoadScene(GAME_SCENE);
        Platform::SceneStack& kit = SceneManager::Instance().Kit();
        ASSERT_TRUE(StepUntilInRealTime([&] { return kit.CurrentScreen() == "HomeUI"; }));
    }

    // A player's file with a conductor track, a silent track 1, a flute up high (suggested) and a
    // bass below middle C with fewer notes: the player is asked.
    std::string WriteTwoVoices()
    {
        // The tracks are numbered from 0 with the conductor, so the flute is track 2 and the bass
        // track 3. Their 20 and 12 notes differ in number, so the count of tiles later tells which
        // one was taken.
        SmfBuilder smf(96);
        smf.AddTrack().Tempo(0, 500000);
        smf.AddTrack().TrackName(0, "Empty");
        auto& flute = smf.AddTrack().TrackName(0, "Flute");
        for (int i = 0; i < 20; ++i)
            flute.Note(static_cast<std::uint64_t>(i) * 96, 96, 72 + i % 5);
        auto& bass = smf.AddTrack().TrackName(0, "Bass");
        for (int i = 0; i < 12; ++i)
            bass.Note(static_cast<std::uint64_t>(i) * 192, 192, 40 + i % 5);
        return Write("two voices.mid", smf.Build());
    }

    // The condition stores what it finds, so the pointer is the one from the last step tried, or
    // null when no question came up within the limit.
    TrackChoice* WaitForChoice()
    {
        TrackChoice* choice = nullptr;
        harness->StepUntil([&] { return (choice = GetEngine().FindObjectOfType<TrackChoice>()) != nullptr; }, 60);
        return choice;
    }

    // The scene's name alone is not enough: the loading wait must be over and the question gone
    // before a key press is meant for the run. The objects are looked up again in each step, since
    // a scene change can replace them.
    bool WaitForRun()
    {
        return harness->StepUntil(
            [&] {
                const PelloraGamePlay* gameplay = GetEngine().FindObjectOfType<PelloraGamePlay>();
                return GetEngine().ActiveSceneName() == MainGameScene::NAME && gameplay && gameplay->IsLoadingWaitOver()
                    && !GetEngine().FindObjectOfType<TrackChoice>();
            },
            300);
    }

    // Takes the file's own track number, not the position in the list, and gives null for a track
    // that has no row. Call it only while the question is on screen, as the TrackChoice is used
    // without a check.
    Platform::Button* Row(int track)
    {
        Platform::GameObject* row = GetEngine().FindObjectOfType<TrackChoice>()->GetGameObject().Find("Box/Track" + std::to_string(track));
        return row ? row->GetComponent<Platform::Button>() : nullptr;
    }

    // Lives as long as the fixture, so a dropped file is still there whenever the game gets round
    // to reading it.
    TempDir folder;
};

// Only track 2 has notes, so there is nothing to choose and the game screen opens without asking.
TEST_F(DroppedSongTest, AFileDroppedOnTheHomeScreenOpensTheGameScreenOnIt)
{
    ReachHome();
    // A player's file: a conductor track, an empty track 1, the melody in track 2, a stray note-off.
    SmfBuilder smf(96);
    smf.AddTrack().Tempo(0, 500000);
    smf.AddTrack();
    auto& melody = smf.AddTrack().NoteOff(0, 40);
    for (int i = 0; i < 24; ++i)
        melody.Note(static_cast<std::uint64_t>(i) * 96, 96, 64 + i % 5);
    GetEngine().GetInput().DropFile(Write("my tune.mid", smf.Build()));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            // Looked up in every step, because there may be no controller until the game screen
            // has been built.
            const InGameUIController* controller = InGameUIController::Instance();
            return GetEngine().ActiveSceneName() == MainGameScene::NAME && controller && controller->gameStarted;
        },
        300));
    EXPECT_FALSE(SceneManager::Instance().Kit().GetGameObject().ActiveSelf()) << "the menus wait, switched off";
    EXPECT_TRUE(harness->Log().Contains("The tiles are made of track 2 of my tune.mid"));

    PelloraGamePlay* gameplay = GetEngine().FindObjectOfType<PelloraGamePlay>();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return gameplay->IsLoadingWaitOver(); }, 300));
    // Space starts the run, so it is sent only after the loading wait is over.
    GetEngine().GetInput().KeyPress("Space");
    harness->Step();
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    // One tile for each of the 24 notes; the stray note-off adds none.
    EXPECT_EQ(gameplay->listTilesData.size(), 24u);
}

TEST_F(DroppedSongTest, ASilentTrackOneAsksForTheMelodyByKeysAndEscapeBringsTheHomeScreenBack)
{
    ReachHome();
    GetEngine().GetInput().DropFile(WriteTwoVoices());
    TrackChoice* choice = WaitForChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(SceneManager::Instance().Kit().GetGameObject().ActiveSelf()) << "the tile game's screens wait, switched off";
    // Only the tracks with notes, with the file's names; the suggestion holds the focus.
    EXPECT_EQ(choice->GetGameObject().Find("Box/Track1"), nullptr);
    ASSERT_NE(Row(2), nullptr);
    ASSERT_NE(Row(3), nullptr);
    EXPECT_EQ(Platform::UiEvents::Of(GetEngine()).Focus().Focused(), Row(2));
    const Platform::Label* bassText = Row(3)->GetGameObject().GetComponentInChildren<Platform::Label>();
    ASSERT_NE(bassText, nullptr);
    // The number is the file's track number and the 12 is the count from the loop in
    // WriteTwoVoices, so a change there has to be made here too.
    EXPECT_EQ(bassText->text, "Track 3 \u00B7 Bass \u00B7 12 notes");

    // The focus starts on the suggested track 2, so one step down reaches track 3. Return then
    // takes the focused row, not the suggestion.
    PressKey(*harness, "Down");
    EXPECT_EQ(Platform::UiEvents::Of(GetEngine()).Focus().Focused(), Row(3));
    PressKey(*harness, "Return");
    ASSERT_TRUE(WaitForRun());
    EXPECT_TRUE(harness->Log().Contains("The player chose track 3 of two voices.mid"));
    EXPECT_EQ(GetEngine().FindObjectOfType<PelloraGamePlay>()->listTilesData.size(), 12u) << "the bass's notes are the tiles";

    PressKey(*harness, "Escape");
    // The way home leads through a scene of its own. The kit that was switched off at the drop is
    // switched on again, still on HomeUI.
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == DROPPED_SONG_RETURN_SCENE; }, 10));
    Step(3);
    Platform::SceneStack& kit = SceneManager::Instance().Kit();
    EXPECT_TRUE(kit.GetGameObject().ActiveSelf());
    EXPECT_EQ(kit.CurrentScreen(), "HomeUI");
    EXPECT_EQ(GetEngine().FindObjectOfType<PelloraGamePlay>(), nullptr) << "the player's song has gone with its screen";
}

TEST_F(DroppedSongTest, DroppedDuringATileRunTheRunIsGivenUpAndEscapeReturnsHome)
{
    ReachHome();
    Platform::SceneStack& kit = SceneManager::Instance().Kit();
    Step(3);
    // With the pop-up on top, the tap below would not reach the Replay button. The frames stepped
    // afterwards give it time to close, which the next assertion confirms.
    if (kit.TopSceneName() == "DailyRewardPopUp")
        SceneManager::Instance().CloseScene();
    Step(30);
    ASSERT_EQ(kit.TopSceneName(), "HomeUI");
    Platform::Camera* camera = Platform::UiEvents::Of(GetEngine()).UiCamera();
    ASSERT_NE(camera, nullptr);
    // Tap takes a point on the screen, so the button's world position goes through the UI camera
    // first.
    harness->Tap(camera->WorldToScreenPoint(kit.SceneRoot("HomeUI")->Find("LastPlay/Replay")->GetTransform().Position()));
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "MainGame"; }, 300));
    Step(60);

    GetEngine().GetInput().DropFile(WriteTwoVoices());
    ASSERT_NE(WaitForChoice(), nullptr);
    // The kit can be asked for its screen even while it is switched off. It must already have left
    // MainGame, or Escape would later bring back the run that was given up.
    EXPECT_EQ(kit.CurrentScreen(), "HomeUI") << "the run's screen gave way before the kit was switched off";
    // Return without moving the focus accepts the suggested track.
    PressKey(*harness, "Return");
    ASSERT_TRUE(WaitForRun());
    PressKey(*harness, "Escape");
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == DROPPED_SONG_RETURN_SCENE; }, 10));
    Step(3);
    EXPECT_TRUE(kit.GetGameObject().ActiveSelf());
    EXPECT_EQ(kit.TopSceneName(), "HomeUI");
}

TEST_F(DroppedSongTest, FromTheHubATappedTrackPlaysAndEscapeReturnsToTheHub)
{
    harness->LoadScene(Ovo::HubScene::NAME);
    Step(3);
    GetEngine().GetInput().DropFile(WriteTwoVoices());
    ASSERT_NE(WaitForChoice(), nullptr);
    // Fetched only once the question is up, so that the tap is worked out with the camera in use
    // at that point.
    Platform::Camera* camera = Platform::UiEvents::Of(GetEngine()).UiCamera();
    ASSERT_NE(camera, nullptr);
    harness->Tap(camera->WorldToScreenPoint(Row(2)->GetGameObject().GetTransform().Position()));
    ASSERT_TRUE(WaitForRun());
    // 20 tiles mean the tapped row was used; the bass would have given 12.
    EXPECT_EQ(GetEngine().FindObjectOfType<PelloraGamePlay>()->listTilesData.size(), 20u) << "the flute's notes are the tiles";

    PressKey(*harness, "Escape");
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 10));
    Step(3);
    // The active scene's name could be right with nothing in it, so the hub's own object is looked
    // for as well.
    EXPECT_NE(GetEngine().FindObject(Ovo::HubScene::NAME), nullptr);
}

TEST_F(DroppedSongTest, DroppedOnATimelineSongEscapeReturnsToTheTimelineGame)
{
    harness->LoadScene(Ovo::TimelineScene::NAME);
    // The instance is tested first, since it may be null until the scene has built its UI.
    ASSERT_TRUE(harness->StepUntil([&] { return UI::instance() && UI::instance()->songUI->ActiveSelf(); }, 180));
    std::vector<SongItem*> songs = GetEngine().FindObjectsOfType<SongItem>();
    ASSERT_FALSE(songs.empty());
    songs.front()->PlaySong();
    ASSERT_TRUE(Ovo::Timeline::instance()->IsPlaying());
    Step(120);

    GetEngine().GetInput().DropFile(WriteTwoVoices());
    ASSERT_NE(WaitForChoice(), nullptr);
    // Escape is pressed at the question itself, with no track chosen, so leaving must work before
    // any run has begun.
    PressKey(*harness, "Escape");
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::TimelineScene::NAME; }, 10));
    ASSERT_TRUE(harness->StepUntil([&] { return UI::instance() && UI::instance()->songUI->ActiveSelf(); }, 180)) << "a fresh song list";
    // The timeline scene has been loaded anew, so the items found before the drop must not be used
    // again.
    songs = GetEngine().FindObjectsOfType<SongItem>();
    ASSERT_FALSE(songs.empty());
    songs.front()->PlaySong();
    // Playing a song a second time shows that the scene works after the return, and the frames
    // that follow let it run on for a while.
    EXPECT_TRUE(Ovo::Timeline::instance()->IsPlaying());
    Step(120);
}

TEST_F(DroppedSongTest, AFileThatIsNoSongIsRefusedAndTheGameGoesOn)
{
    ReachHome();
    // Two bytes are too short for a MIDI header, so the file cannot be read as a song whatever its
    // name.
    GetEngine().GetInput().DropFile(Write("notes.txt", { 'h', 'i' }));
    harness->Step(5);
    EXPECT_TRUE(harness->Log().Contains(Platform::LogLevel::Error, "Cannot play the dropped file"));
    // The refusal must come before any change of scene: both the scene and the kit's screen are as
    // they were.
    EXPECT_EQ(GetEngine().ActiveSceneName(), GAME_SCENE);
    EXPECT_EQ(SceneManager::Instance().Kit().CurrentScreen(), "HomeUI");
}

} // namespace
} // namespace Velto::Testing
