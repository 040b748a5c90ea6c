// A MIDI file dropped on the window, as the executable wires it: from the home screen the menus
// give way to the game screen on the player's song, which is played on keys; a file that is no
// song is refused and the game goes on where it was.

#include "app/pellora/GameStart.h"
#include "app/pellora/PlayMode.h"
#include "platform/scenestack/SceneStack.h"
#include "progression/SceneManager.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using State = PelloraGamePlay::GameState;

class DroppedSongTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override
    {
        RegisterGame(engine);
        PlayDroppedSongs(engine);
    }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    void ReachHome()
    {
        harness->LoadScene(GAME_SCENE);
        Platform::SceneStack& kit = SceneManager::Instance().Kit();
        ASSERT_TRUE(StepUntilInRealTime([&] { return kit.CurrentScreen() == "HomeUI"; }));
    }

    TempDir folder;
};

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
            const InGameUIController* controller = InGameUIController::Instance();
            return GetEngine().ActiveSceneName() == MainGameScene::NAME && controller && controller->gameStarted;
        },
        300));
    EXPECT_EQ(Platform::SceneStack::Find(GetEngine()), nullptr) << "the menus have gone";
    EXPECT_TRUE(harness->Log().Contains("The tiles are made of track 2 of my tune.mid"));

    PelloraGamePlay* gameplay = GetEngine().FindObjectOfType<PelloraGamePlay>();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return gameplay->IsLoadingWaitOver(); }, 300));
    GetEngine().GetInput().KeyPress("Space");
    harness->Step();
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    EXPECT_EQ(gameplay->listTilesData.size(), 24u);
}

TEST_F(DroppedSongTest, AFileThatIsNoSongIsRefusedAndTheGameGoesOn)
{
    ReachHome();
    GetEngine().GetInput().DropFile(Write("notes.txt", { 'h', 'i' }));
    harness->Step(5);
    EXPECT_TRUE(harness->Log().Contains(Platform::LogLevel::Error, "Cannot play the dropped file"));
    EXPECT_EQ(GetEngine().ActiveSceneName(), GAME_SCENE);
    EXPECT_EQ(SceneManager::Instance().Kit().CurrentScreen(), "HomeUI");
}

} // namespace
} // namespace Velto::Testing
