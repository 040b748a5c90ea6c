// The track player's launch step: which notes fly, when, to which target, and how a song ends.

#include "platform/engine/GameObject.h"
#include "platform/engine/PooledRef.h"
#include "platform/ui/Button.h"
#include "tests/timeline/game/TimelineFixture.h"
#include "timeline/game/NoteTransition.h"

namespace Velto::Testing {
namespace {

// Songs of a few hand-placed notes drive the timeline: BuildScene comes first, PlayTrack next,
// then frames are stepped to a chosen song time and the launch count, pending position and notes
// in flight are read. A note takes off at its own song time and needs about a second to arrive, so
// the checks on flying notes stop before that second is over.
class LaunchTest : public TimelineTest {};

TEST_F(LaunchTest, AtFullDifficultyEveryNoteOfAChordFliesOnFramesOfItsOwn)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.5, 60 }, { 0.5, 61 }, { 0.5, 62 }, { 0.5, 63 } })));
    int previous = 0;
    for (int frame = 0; frame < 50; ++frame) { // the notes arrive a second after 0.5 s
        Step();
        // Sampling after every frame catches two launches sharing one frame, which the final total
        // of four would hide.
        EXPECT_LE(timeline->LaunchedCount() - previous, 1) << "frame " << frame;
        previous = timeline->LaunchedCount();
    }
    EXPECT_EQ(timeline->LaunchedCount(), 4);
    for (std::size_t lane = 0; lane < 4; ++lane)
        EXPECT_EQ(InFlight(lane), 1u) << "lane " << lane;
}

TEST_F(LaunchTest, AtNoDifficultyTheGapDropsANoteTooCloseToTheLastAndKeepsCounting)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.5, 60 }, { 0.7, 61 } }, 0.5f, 0)));
    StepToSongTime(0.8);
    EXPECT_EQ(timeline->LaunchedCount(), 1);
    EXPECT_EQ(timeline->nextNote, 2u);            // the dropped note has left the pending list
    // The second note comes 0.2 s after the first. By 0.8 s the count stands near 0.3 s; a restart
    // at the drop would leave only about 0.1 s.
    EXPECT_GE(timeline->currentAppendTime, 0.2f); // and did not restart the gap
    EXPECT_EQ(InFlight(1), 0u);
}

TEST_F(LaunchTest, TheNoteNumberChoosesTheLaneRoundTheTargets)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.2, 64 }, { 0.4, 2 } })));
    StepToSongTime(0.5);
    EXPECT_EQ(InFlight(0), 1u); // 64 wraps to 0
    EXPECT_EQ(InFlight(2), 1u);
    // Wrapping picks the target only; the flying note keeps its full number.
    EXPECT_EQ(timeline->notes[0]->transitions[0]->noteId, 64);
}

// A judged note fades back to its pool and flies again for a later note: a reference taken on
// its first journey reads as gone, where a plain handle would name the second journey's note.
TEST_F(LaunchTest, AReferenceToAPooledNoteReadsAsGoneOnceThePoolReusedIt)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.3, 60 }, { 2.6, 64 } })));
    StepToSongTime(1.2);
    ASSERT_EQ(InFlight(0), 1u);
    NoteTransition* first = timeline->notes[0]->transitions[0].Get();
    const Platform::PooledRef<NoteTransition> reference(first);
    const Platform::Handle<NoteTransition> handle(first);
    TapLane(0);
    StepToSongTime(2.5);
    ASSERT_FALSE(first->GetGameObject().ActiveSelf()); // faded back to the pool
    EXPECT_EQ(reference.Get(), first);                 // parked, not yet reused

    StepToSongTime(2.7);
    ASSERT_EQ(InFlight(0), 1u);
    ASSERT_EQ(timeline->notes[0]->transitions[0].Get(), first) << "the pool hands the parked note out again";
    EXPECT_EQ(handle.Get(), first);
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_FALSE(reference);
}

TEST_F(LaunchTest, TheSongEndsByItsElapsedTimeAndTheGameOverPanelFollowsASecondLater)
{
    BuildScene();
    // The last note starts after the three-second recording: it never flies.
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.5, 60 }, { 3.2, 61 } })));
    EXPECT_FLOAT_EQ(timeline->clipLength, 3.0f);
    // The bound makes a song that never ends fail the next check instead of hanging.
    for (int i = 0; i < 400 && timeline->IsPlaying(); ++i)
        Step();
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_NEAR(timeline->SongTime(), 3.0, 2 * FRAME);
    EXPECT_EQ(timeline->LaunchedCount(), 1);
    EXPECT_TRUE(log.Contains("SHOW VIDEO"));
    // 55 frames fall just short of a second and ten more pass it, so the two checks bracket the
    // delay.
    Step(55);
    EXPECT_FALSE(ui->gameOverUI->ActiveSelf());
    Step(10);
    EXPECT_TRUE(ui->gameOverUI->ActiveSelf());

    // Play again: the counters start from zero and the song from its beginning.
    ui->gameOverUI->Find("Box/PlayAgain")->GetComponent<Platform::Button>()->Click();
    EXPECT_FALSE(ui->gameOverUI->ActiveSelf());
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_EQ(ui->miss(), 0);
    StepToSongTime(0.6);
    // A launch count carried over from the first play would read 2 here.
    EXPECT_EQ(timeline->LaunchedCount(), 1);
}

TEST_F(LaunchTest, LeavingTheSceneMidSongTakesTheNotesBackIntoTheirPool)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.2, 60 }, { 0.3, 61 }, { 0.4, 62 } })));
    StepToSongTime(0.5);
    ASSERT_EQ(timeline->LaunchedCount(), 3);
    engine->RegisterScene(Ovo::TimelineScene::NAME, [](Platform::Engine& current) { Ovo::TimelineScene::Build(current, ""); });
    engine->LoadSceneNow(Ovo::TimelineScene::NAME);
    for (NoteTransition* note : engine->FindObjectsOfType<NoteTransition>(Platform::Search::IncludeInactive))
        EXPECT_FALSE(note->GetGameObject().ActiveSelf());
    timeline = Ovo::Timeline::instance();
    ui = UI::instance();
    Step();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.2, 63 } })));
    StepToSongTime(0.3);
    EXPECT_EQ(InFlight(3), 1u);
}

TEST_F(LaunchTest, ThePendingNoteNearestToATimeWithinFiveSeconds)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 1.0, 60 }, { 2.0, 61 }, { 2.5, 62 } })));
    // No frame runs after PlayTrack, so all three notes are pending. At 1.6 the note at 2.0 wins,
    // 0.4 s away against 0.6; 7.4 is 4.9 s from the last note, 8.0 is 5.5 s.
    const struct {
        float t;
        int expected; // note number, or -1 for none
    } cases[] = { { 0.0f, 60 }, { 1.6f, 61 }, { 2.3f, 62 }, { 7.4f, 62 }, { 8.0f, -1 } };
    for (const auto& c : cases) {
        const auto* note = timeline->GetNoteAtTime(c.t);
        EXPECT_EQ(note ? note->noteNumber : -1, c.expected) << "t = " << c.t;
    }
}

} // namespace
} // namespace Velto::Testing
