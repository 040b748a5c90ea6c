// The road into the Learn mode as the executable opens it: the hub's third card, the list of the
// catalog's songs, a MIDI file dropped on the window learnt there (not played as tiles), and
// Escape back through the list to the hub. And the --learn arguments.

#include "app/playmode/LearnMode.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnScreen.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UiEvents.h"
#include "tests/e2e/WholeApp.h"
#include "tests/support/HarnessTest.h"
#include "timeline/game/HubScene.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

// Drives the whole application through the headless harness with simulated taps, a dropped file
// and Back, and judges each step by the active scene's name and the objects found in it. The steps
// of the road build on each other: every one starts from the screen the last one left. The
// argument test below needs no engine; it runs a table of command lines through the parser and
// compares both the options and what remains of the list.
class LearnRoadTest : public HarnessTest {
protected:
    void SetUp() override { harness = std::make_unique<Platform::Harness>(WholeAppOptions(false)); }

    // The object's world position goes through the UI camera to become the screen point to tap. A
    // failed assertion here returns from this helper only, so the caller runs on.
    void TapOn(const Platform::GameObject& object)
    {
        Platform::Camera* camera = Platform::UiEvents::Of(GetEngine()).UiCamera();
        ASSERT_NE(camera, nullptr);
        harness->Tap(camera->WorldToScreenPoint(object.GetTransform().Position()));
        Step(2);
    }
};

TEST_F(LearnRoadTest, TheHubsCardOpensTheListADroppedFileIsLearntThereAndEscapeComesBack)
{
    harness->LoadScene(Ovo::HubScene::NAME);
    Step(3);
    Platform::GameObject* hub = GetEngine().FindObject(Ovo::HubScene::NAME);
    ASSERT_NE(hub, nullptr);
    Platform::GameObject* play = hub->Find("Learn/Play");
    ASSERT_NE(play, nullptr) << "the hub's third card";
    TapOn(*play);
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Learn::LEARN_SCENE; }, 60));
    Step(2);
    Platform::GameObject* list = GetEngine().FindObject("SongList");
    ASSERT_NE(list, nullptr);
    // A missing "Songs" object counts as 0 children, so the check fails instead of dereferencing
    // null.
    EXPECT_GT(list->Find("Songs") ? list->Find("Songs")->Children().size() : 0u, 3u) << "the catalog's songs";

    // parent_path() drops the last path component, so songs/ is looked up beside the assets
    // folder.
    GetEngine().GetInput().DropFile((std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "songs" / "ode-to-joy.mid").string());
    Step(3);
    EXPECT_EQ(GetEngine().ActiveSceneName(), Learn::LEARN_SCENE) << "the Learn mode keeps the file for itself";
    const auto* view = GetEngine().FindObjectOfType<Learn::FallingNotesView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->session, nullptr);
    EXPECT_GT(view->session->Song().PartNoteCount(), 50u);

    // The first Back stays inside the Learn scene; only the second changes scene, hence the wait
    // there.
    harness->Back();
    Step(2);
    EXPECT_TRUE(GetEngine().FindObject("SongList")) << "Escape goes back to the list";
    harness->Back();
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60)) << "and then to the hub";
}

TEST(LearnModeArgumentsTest, LearnTakesItsFileAndTrackAndLeavesTheRest)
{
    struct Case {
        std::vector<std::string> arguments;
        bool requested;
        std::string file;
        int track;
        bool error;
        std::vector<std::string> rest;
    };
    // Copied by value because the parser edits c.arguments: the first case goes in with seven
    // entries and comes out with three.
    for (Case c :
        { Case { { "--headless", "--learn", "a.mid", "--track", "2", "--frames", "5" }, true, "a.mid", 2, false, { "--headless", "--frames", "5" } },
            Case { { "--learn", "a.mid" }, true, "a.mid", -1, false, {} }, Case { { "--learn" }, true, "", -1, true, {} },
            Case { { "--learn", "a.mid", "--track", "x" }, true, "a.mid", -1, true, {} },
            Case { { "--play", "a.mid", "--track", "1" }, false, "", -1, false, { "--play", "a.mid", "--track", "1" } } }) {
        const Pellora::LearnModeOptions options = Pellora::TakeLearnModeArguments(c.arguments);
        EXPECT_EQ(options.requested, c.requested);
        EXPECT_EQ(options.file, c.file);
        EXPECT_EQ(options.error.empty(), !c.error) << options.error;
        // After an error the track is not compared, so the -1 in those rows is only a filler; file
        // and rest still are.
        if (!c.error) {
            EXPECT_EQ(options.track, c.track);
        }
        EXPECT_EQ(c.arguments, c.rest) << "the play mode's --track stays for it";
    }
}

} // namespace
} // namespace Velto::Testing
