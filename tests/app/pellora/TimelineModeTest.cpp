// The --timeline mode's command line and its check of the song's name against the shipped
// configuration.

#include "app/timelinemode/TimelineMode.h"

#include <gtest/gtest.h>

using Velto::Pellora::CheckTimelineSong;
using Velto::Pellora::TakeTimelineModeArguments;
using Velto::Pellora::TimelineModeOptions;

namespace {

TEST(TimelineModeTest, TakesTheSongAndLeavesTheOtherArguments)
{
    // The song's name holds a space but is one argument, so it has to come back whole.
    std::vector<std::string> arguments { "--headless", "--timeline", "Sakura Sakura", "--frames", "5" };
    const TimelineModeOptions options = TakeTimelineModeArguments(arguments);
    EXPECT_TRUE(options.requested);
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.song, "Sakura Sakura");
    EXPECT_EQ(arguments, (std::vector<std::string> { "--headless", "--frames", "5" }));

    // Without a name after it, the option must give a message and not be passed over.
    std::vector<std::string> missing { "--timeline" };
    EXPECT_FALSE(TakeTimelineModeArguments(missing).error.empty());
}

TEST(TimelineModeTest, ASongNotInTheConfigurationIsNamedWithTheSongsThereAre)
{
    // An empty string means the song was found; any other text is the error to show.
    EXPECT_EQ(CheckTimelineSong(PELLORA_ASSETS_DIR, "Can-Can"), "");
    // The message quotes the unknown name and also names songs that do exist, so a player can
    // correct a slip.
    const std::string error = CheckTimelineSong(PELLORA_ASSETS_DIR, "Nope");
    EXPECT_NE(error.find("no song \"Nope\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Sakura Sakura\""), std::string::npos) << error;
}

} // namespace

#include "platform/engine/GameObject.h"
#include "tests/support/HarnessTest.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/MUI.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

namespace {

class TimelineModeScreenTest : public Velto::Testing::HarnessTest {
protected:
    void RegisterScenes(Velto::Platform::Engine& engine) override { Velto::Pellora::RegisterTimelineMode(engine, "Sakura Sakura"); }
};

// Opened on a song, the timeline game leads where its buttons say: the back key goes to the
// hub, with the notes taken back, and the timeline game opened again from there shows its
// song list rather than starting the command line's song once more.
TEST_F(TimelineModeScreenTest, TheBackKeyLeadsToTheHubAndTheHubBackToTheSongList)
{
    harness->LoadScene(Ovo::TimelineScene::NAME);
    Step(120);
    Ovo::Timeline* timeline = Ovo::Timeline::instance();
    ASSERT_TRUE(timeline && timeline->IsPlaying());
    GetEngine().GetInput().KeyDown(Velto::Platform::Key::Back);
    Step(3);
    EXPECT_EQ(GetEngine().ActiveSceneName(), Ovo::HubScene::NAME);
    MUI::LoadMAH(GetEngine());
    Step(90);
    EXPECT_EQ(GetEngine().ActiveSceneName(), Ovo::TimelineScene::NAME);
    ASSERT_NE(Ovo::Timeline::instance(), nullptr);
    EXPECT_FALSE(Ovo::Timeline::instance()->IsPlaying());
    EXPECT_TRUE(UI::instance()->songUI->ActiveSelf());
}

} // namespace
