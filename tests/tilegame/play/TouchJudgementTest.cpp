// Touch judgement on the real game screen: taps at screen positions, stepped frames, the
// order of notes, wrong taps, misses, holds, hit areas, listening mode and pooled notes.

#include "tests/tilegame/play/PlayFixture.h"
#include "platform/engine/Physics2D.h"
#include "tilegame/play/NoteDie.h"
#include "tilegame/play/NoteRef.h"
#include "tilegame/play/RunServices.h"

using namespace Velto;
using namespace Velto::Testing;
using Pellora::TileType;

namespace {

class TouchJudgementTest : public PlayTest {
protected:
    // The index is a place in the active list, not a tile number, so it can name a different tile
    // once rows are recycled. An index past the end throws.
    Pellora::NoteSimple& Note(std::size_t i) const { return *controller->ActiveNotes().at(i); }
    // The lower edge in track units, the same scale as ScreenBottomInTrack(). An ordinary note
    // reaches 480 units up from here.
    float Foot(const Pellora::NoteSimple& note) const { return note.GetTransform().LocalPosition().y; }

    // Counts the run's game-over events and the frame each came at.
    void WatchGameOver()
    {
        // Needs an existing screen, and has to be called again after a new Boot(), since the
        // subscription belongs to the current gameplay object.
        gameplay->OnGameOver.Subscribe([this] {
            ++gameOvers;
            gameOverFrame = engine->GetTime().frameCount;
        });
    }
    int gameOvers { 0 };
    std::int64_t gameOverFrame { 0 };
};

TEST_F(TouchJudgementTest, TheNoteControllerIsReachedAsTheScreensSingleInstance)
{
    // Holds only before BuildScene(), so this check has to come first.
    EXPECT_EQ(Pellora::InGameUIController::Instance(), nullptr) << "none without a game screen";
    BuildScene();
    EXPECT_EQ(Pellora::InGameUIController::Instance(), controller);
}

TEST_F(TouchJudgementTest, ADualPairMustBeTappedInTheOrderItWasPlaced)
{
    std::vector<Pellora::TileData> tiles = MakeTiles(12);
    tiles[1].subType = tiles[2].subType = TileType::Dual;
    // An equal start time, together with the Dual subtype, puts both tiles in one row.
    tiles[2].startTime = tiles[1].startTime;
    StartRun(tiles);
    // Clears the first tile so that the pair is next in line.
    Tap(TrackPoint(Note(0), 100));
    ASSERT_EQ(Score(), 1);

    Tap(TrackPoint(Note(2), 100)); // the partner placed second, while the first is still open
    EXPECT_FALSE(Note(2).isFinish);
    EXPECT_EQ(Score(), 1);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing) << "a touch on a later note is ignored, never wrong";

    Tap(TrackPoint(Note(1), 100));
    Tap(TrackPoint(Note(2), 100));
    EXPECT_TRUE(Note(1).isFinish);
    EXPECT_TRUE(Note(2).isFinish);
    EXPECT_EQ(Score(), 3);
    // The ignored tap consumed nothing; only the three accepted ones count.
    EXPECT_EQ(gameplay->numTileConsumed, 3);
}

TEST_F(TouchJudgementTest, ATapBelowTheStartTileOrBetweenRowsNeverEndsTheRun)
{
    std::vector<Pellora::TileData> tiles = MakeTiles(12);
    for (std::size_t i = 1; i < tiles.size(); ++i)
        tiles[i].startTime += 1.0f; // a second of rest after the first tile: 968 units of empty track
    StartRun(tiles);
    // The top of the first note, where the empty track begins. The rest of 1 s at 968 units a
    // second sets the distance to the next foot.
    const float gapFoot = Foot(Note(0)) + 480;
    ASSERT_NEAR(Foot(Note(1)) - gapFoot, 968, 0.1f);

    // The first two points lie under the first note's foot at 480; the other two are inside the
    // gap, clear of the rows on both sides.
    for (const Platform::Vec2 track :
        { Platform::Vec2 { 680, 300 }, Platform::Vec2 { 950, 40 }, Platform::Vec2 { 680, gapFoot + 400 }, Platform::Vec2 { 100, gapFoot + 300 } }) {
        Tap(TrackToScreen(track.x, track.y));
        EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing) << "tap at " << track.x << ", " << track.y;
    }
    EXPECT_EQ(Pellora::RunServices::ReportedAchievementCount("totalMiss"), 0);
    EXPECT_EQ(Score(), 0);
}

TEST_F(TouchJudgementTest, AWrongTapBesideTheNextNoteEndsTheRunAndRaisesGameOverAfterOnePointTwoSeconds)
{
    StartRun(MakeTiles(12));
    WatchGameOver();
    ASSERT_EQ(Note(0).indexColumn, 0);
    // x is 680, the middle of column 2, and the height falls within the row of the note in column
    // 0, so the tap is beside the next note and not in empty track.
    Down(TrackToScreen(272 * 2 + 136, Foot(Note(0)) + 200));
    // Read straight after the press, so the delay below is counted from the touch.
    const std::int64_t tapFrame = engine->GetTime().frameCount;
    EXPECT_EQ(gameplay->CurrentGameStage(), State::GameOver);
    EXPECT_EQ(Pellora::RunServices::ReportedAchievementCount("totalMiss"), 1);
    EXPECT_EQ(engine->FindObjectsOfType<Pellora::NoteDie>().size(), 1u) << "the wrong place is marked";

    // The limit of 180 frames turns a missing event into a failure instead of an endless loop.
    ASSERT_TRUE(StepUntil([&] { return gameOvers > 0; }, 180));
    EXPECT_EQ(gameOvers, 1);
    EXPECT_NEAR(static_cast<double>(gameOverFrame - tapFrame) * FRAME, 1.2, 2 * FRAME);
    // The note to tap next was brought down to the lower edge, ready for a continue.
    EXPECT_NEAR(Foot(Note(0)), controller->ScreenBottomInTrack(), 1.0f);
    EXPECT_TRUE(Note(0).isClickable);
    // The marker goes by itself.
    Step(60);
    EXPECT_TRUE(engine->FindObjectsOfType<Pellora::NoteDie>().empty());
}

TEST_F(TouchJudgementTest, AWrongTapIsJudgedAgainstTappedNotesStillOnScreenToo)
{
    StartRun(MakeTiles(12));
    Tap(TrackPoint(Note(0), 100));
    ASSERT_TRUE(Note(0).isFinish);
    // The height is within the row of the note already tapped, 80 units below the next note's
    // foot. The run ends all the same, so finished notes still count when a wrong tap is judged.
    Tap(TrackToScreen(272 * 3 + 136, Foot(Note(0)) + 400));
    EXPECT_EQ(gameplay->CurrentGameStage(), State::GameOver);
}

TEST_F(TouchJudgementTest, AMissedNoteEndsTheRunOnceItsPassLineLeavesTheScreen)
{
    struct Case {
        bool longNote;
        // How far above the note's foot the lower screen edge may rise before the note is lost.
        // For an ordinary note that is its full height; a long one is lost while part of it still
        // shows.
        float passLine;
    };
    for (const Case c : { Case { false, 480 }, Case { true, 700 } }) {
        Boot();
        // Drops the pointer to the previous case's screen, so the next run is set up on a new one.
        gameplay = nullptr;
        std::vector<Pellora::TileData> tiles = MakeTiles(12);
        if (c.longNote)
            tiles[0] = MakeLongTile(0, 96 * 3);
        StartRun(tiles);
        WatchGameOver();
        // The counter belongs to the fixture and outlives each case. Without the reset, the second
        // case would see the first one's event and its wait would end at once.
        gameOvers = 0;
        const Pellora::NoteSimple& missed = Note(0);
        ASSERT_EQ(missed.isLongNote, c.longNote);
        const float foot = Foot(missed);
        ASSERT_TRUE(StepUntil([&] { return gameplay->CurrentGameStage() == State::GameOver; }, 300));
        // Taken on the frame of the loss, before the view moves back down, because the later check
        // measures that movement from here.
        const float bottom = controller->ScreenBottomInTrack();
        EXPECT_GT(bottom, foot + c.passLine) << (c.longNote ? "long" : "ordinary");
        // The 17 units allow for one frame of scrolling past the line.
        EXPECT_LT(bottom, foot + c.passLine + 17) << "lost on the first frame past the line";

        ASSERT_TRUE(StepUntil([&] { return gameOvers > 0; }, 180));
        // The view came back down so the missed note shows again, and it waits for a continue.
        EXPECT_NEAR(controller->ScreenBottomInTrack(), bottom - c.passLine, 1.0f);
        EXPECT_TRUE(Note(0).isClickable);
        EXPECT_FALSE(Note(0).isFinish);
    }
}

TEST_F(TouchJudgementTest, ALongNoteHeldToItsEndGivesItsScoreAndReleasedEarlyGivesOne)
{
    struct Case {
        int holdFrames; // -1: until it is full
        int score;
    };
    // The tile is 288 ticks long, three tiles of 96, and so worth 3. The press gives 1 at once and
    // the remainder comes only with a full hold; ten frames leave the score at 1.
    for (const Case c : { Case { -1, 3 }, Case { 10, 1 } }) {
        Boot();
        gameplay = nullptr;
        std::vector<Pellora::TileData> tiles = MakeTiles(12);
        tiles[0] = MakeLongTile(0, 96 * 3);
        StartRun(tiles);
        // The cast relies on tile 0 being long, as set above.
        auto& held = static_cast<Pellora::NoteMulti&>(Note(0));
        ASSERT_EQ(gameplay->listTilesData[0].score, 3);
        // Converted to a screen position once, so the finger stays still while the track moves
        // under it.
        const Platform::Vec2 point = TrackPoint(held, 120);
        Down(point);
        EXPECT_EQ(Score(), 1);
        if (c.holdFrames < 0)
            ASSERT_TRUE(StepUntil([&] { return held.isMoveComplete; }, 240));
        else
            Step(c.holdFrames);
        Up(point);
        EXPECT_EQ(Score(), c.score) << "held " << c.holdFrames;
        EXPECT_EQ(held.isMoveComplete, c.holdFrames < 0);
        // An early release finishes and consumes the note too, so it cannot be picked up again for
        // the missing points.
        EXPECT_TRUE(held.isFinish);
        EXPECT_EQ(gameplay->numTileConsumed, 1);
        // A hold let go early loses its points but never the run.
        Step(30);
        EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    }
}

TEST_F(TouchJudgementTest, AFingerKeptDownAfterTheRunIsLostEarnsNothingMore)
{
    std::vector<Pellora::TileData> tiles = MakeTiles(12);
    // Six tiles long, so the hold is far from full when the wrong tap comes five frames later.
    tiles[0] = MakeLongTile(0, 96 * 6);
    StartRun(tiles);
    auto& held = static_cast<Pellora::NoteMulti&>(Note(0));
    Down(TrackPoint(held, 120));
    Step(5);
    // A second finger taps wrong while the first still holds.
    Tap(TrackToScreen(272 * 3 + 136, Foot(held) + 300), 1);
    ASSERT_EQ(gameplay->CurrentGameStage(), State::GameOver);
    // The first finger is not lifted during these frames. The score stays at the single point
    // given for the press.
    Step(200);
    EXPECT_FALSE(held.isMoveComplete);
    EXPECT_EQ(Score(), 1);
}

struct HitAreaCase {
    float speedRatio;
    bool longNote;
    Platform::Vec2 size;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class HitAreaTest : public TouchJudgementTest, public ::testing::WithParamInterface<HitAreaCase> {};

TEST_P(HitAreaTest, GrowsWithTheSpeedRatio)
{
    const HitAreaCase c = GetParam();
    std::vector<Pellora::TileData> tiles = MakeTiles(12);
    if (c.longNote)
        tiles[0] = MakeLongTile(0, 96 * 2);
    // A reset sets the speed ratio to the song's speed modifier; the notes take it as they are placed.
    PrepareRun(tiles, MakeLevel(120, 10000, c.speedRatio));
    // Confirms that the modifier reached the speed ratio; otherwise the sizes below would be
    // checked against the wrong ratio.
    ASSERT_FLOAT_EQ(gameplay->GetSpeedRatio(), c.speedRatio);
    ASSERT_NE(Note(0).box, nullptr);
    EXPECT_NEAR(Note(0).box->size.x, c.size.x, 0.01f);
    EXPECT_NEAR(Note(0).box->size.y, c.size.y, 0.01f);
}

// Width grows from 322 to 386.4 at a ratio of 1.2 and stays there. Height fits 680 + 240 * (ratio
// - 1), giving 728 at 1.2 and 920 at 2.0, and does not grow further at 3.0.
INSTANTIATE_TEST_SUITE_P(Ratios, HitAreaTest,
    ::testing::Values(HitAreaCase { 1.0f, false, { 322, 680 } }, HitAreaCase { 1.2f, false, { 386.4f, 728 } },
        HitAreaCase { 2.0f, false, { 386.4f, 920 } }, HitAreaCase { 3.0f, false, { 386.4f, 920 } }, HitAreaCase { 1.0f, true, { 322, 800 } }));

TEST_F(TouchJudgementTest, ATapInTheOverlapOfTwoHitAreasGoesToTheNoteThatIsNext)
{
    // The next note's enlarged area reaches 150 units above it, into the later note's area.
    BuildScene();
    // Has to be set after the scene exists and before the rows are placed, because placing them
    // uses up the draws. The first goes to the start tile and the second puts note 1 in column 1.
    random->ints = { 0, 1 };
    StartRun(MakeTiles(12));
    ASSERT_EQ(Note(1).indexColumn, 1);
    // x is 262, inside column 0 but ten units from note 1's column, and y is 40 units above the
    // top of note 0, level with note 1's row.
    Tap(TrackToScreen(272 - 10, Foot(Note(0)) + 480 + 40));
    EXPECT_TRUE(Note(0).isFinish);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
}

TEST_F(TouchJudgementTest, ListeningModePlaysTheWholeSongWithoutAMissAndCountsNoScore)
{
    std::vector<Pellora::TileData> tiles = MakeTiles(20);
    tiles[5] = MakeLongTile(5 * 96, 96 * 3);
    // The long tile lasts longer than one step, so the next one has to start at its end.
    tiles[6].startTime = tiles[5].startTime + tiles[5].duration;
    tiles[9].subType = tiles[10].subType = TileType::Dual;
    tiles[10].startTime = tiles[9].startTime;
    PrepareRun(tiles);
    WatchGameOver();
    controller->PlayAutoGame();
    EXPECT_EQ(gameplay->CurrentGameStage(), State::AutoPlay);
    EXPECT_FALSE(gameplay->noteStart->GetGameObject().ActiveSelf());
    // 25 is more than the 20 tiles of the song, so the run goes on into a second pass. Leaving
    // AutoPlay also ends the wait, and the next check then reports it.
    ASSERT_TRUE(StepUntil([&] { return gameplay->numTileConsumed >= 25 || gameplay->CurrentGameStage() != State::AutoPlay; }, 60 * 30));
    EXPECT_EQ(gameplay->CurrentGameStage(), State::AutoPlay);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Stars(), 0);
}

TEST_F(TouchJudgementTest, InListeningModeAWrongTapStillEndsTheRun)
{
    PrepareRun(MakeTiles(12));
    controller->PlayAutoGame();
    Step(10);
    const Pellora::NoteSimple& next = *NextNote();
    // The tap lands in column 0 or column 3, whichever is at least two columns from the note, and
    // halfway up its row.
    Tap(TrackToScreen(next.indexColumn >= 2 ? 100 : 950, Foot(next) + 240));
    EXPECT_EQ(gameplay->CurrentGameStage(), State::GameOver);
}

TEST_F(TouchJudgementTest, TheStartTileWaitsForTheLoadingAndAContinueStartsFromTheMissedNote)
{
    Config().maxContinuePerGame = 3;
    BuildScene();
    // The run is set up by hand, so that the start tile can be tapped before the loading wait is
    // over.
    gameplay->Initialize();
    gameplay->SetLevelData(MakeLevel());
    gameplay->SetTileList(MakeTiles(12));
    gameplay->PrepareNewGame();
    controller->gameStarted = true;
    Tap(TrackPoint(*gameplay->noteStart.Get(), 240));
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Initialized) << "still loading";
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsLoadingWaitOver(); }, 60));
    Tap(TrackPoint(*gameplay->noteStart.Get(), 240));
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);

    WatchGameOver();
    // Nothing is tapped, so the first note passes the lower edge and the run is lost by a miss.
    ASSERT_TRUE(StepUntil([&] { return gameOvers > 0; }, 600));
    ASSERT_TRUE(gameplay->CanContinue());
    gameplay->ContinueGame(false);
    ASSERT_TRUE(StepUntil([&] { return gameplay->CurrentGameStage() == State::Continue; }, 60));
    // A touch on the background starts play again; the missed note is the one to tap.
    Tap(TrackToScreen(900, controller->ScreenBottomInTrack() + 1500));
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    // The run resumes from the missed note, not from the one after it, and its point can still be
    // earned.
    EXPECT_EQ(NextNote(), &Note(0));
    Tap(TrackPoint(Note(0), 100));
    EXPECT_EQ(Score(), 1);
}

TEST_F(TouchJudgementTest, PooledNotesAreReusedAndAReferenceToARecycledNoteGoesStale)
{
    StartRun(MakeTiles(40));
    // Inactive objects are included so that notes waiting in a pool are counted; otherwise moving
    // a note in or out would look like making or losing one.
    const std::size_t notesMade = engine->FindObjectsOfType<Pellora::NoteSimple>(Platform::Search::IncludeInactive).size();
    Tap(TrackPoint(Note(0), 100));
    Pellora::NoteSimple* first = &Note(0);
    const Pellora::NoteRef<Pellora::NoteSimple> kept(first);
    // The reference has to work while the note still shows its tile, or the null result later
    // would prove nothing.
    ASSERT_EQ(kept.Get(), first);

    PlayByTapping(8);
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);
    // Twelve notes are on the track at a time, so consuming more than 12 means that rows placed
    // during play were tapped.
    EXPECT_GT(gameplay->numTileConsumed, 12) << "notes were recycled and rows placed again";
    EXPECT_EQ(kept.Get(), nullptr) << "the note went back to its pool and shows another tile now";
    EXPECT_EQ(engine->FindObjectsOfType<Pellora::NoteSimple>(Platform::Search::IncludeInactive).size(), notesMade) << "no note was made during play";
    EXPECT_EQ(controller->ActiveNotes().size(), 12u) << "the track keeps the same number of notes";
    // All tiles are ordinary and worth one point, so score and count must agree.
    EXPECT_EQ(Score(), gameplay->numTileConsumed);
}

TEST_F(TouchJudgementTest, BothPoolsAreFilledBeforeARunAndNothingIsMadeDuringIt)
{
    // Ordinary tiles with a long one every fourth, one after the other.
    std::vector<Pellora::TileData> tiles;
    // Every tile starts at the tick where the last one ended, which leaves no rest between rows.
    for (int i = 0, tick = 0; i < 40; ++i) {
        Pellora::TileData tile = i % 4 == 3 ? MakeLongTile(tick, 192) : MakeTile(0);
        if (i % 4 != 3) {
            tile.startTimeInTicks = static_cast<float>(tick);
            // There are 192 ticks to a second, so 96 ticks last 0.5 s. The tile's first note is
            // moved with it to keep the two onsets equal.
            tile.startTime = tile.notes[0].timeAppear = static_cast<float>(tick) / 192.0f;
        }
        tick += tile.durationInTicks;
        tiles.push_back(tile);
    }
    StartRun(tiles);
    // What the first rows took came out of pools made in advance, full for both kinds.
    const auto& active = controller->ActiveNotes();
    const auto longOnTrack = static_cast<std::size_t>(std::count_if(active.begin(), active.end(), [](const auto* note) { return note->isLongNote; }));
    // Without a long note among the first rows, the pool check for that kind would not show that
    // any note was taken out.
    ASSERT_GT(longOnTrack, 0u);
    // Notes in the pool and notes on the track add up to maxCacheDefault for each kind, so the
    // first rows were served without making extra ones.
    EXPECT_EQ(controller->PooledMultiCount() + longOnTrack, static_cast<std::size_t>(controller->maxCacheDefault));
    EXPECT_EQ(controller->PooledSimpleCount() + active.size() - longOnTrack, static_cast<std::size_t>(controller->maxCacheDefault));

    // Counted after the first rows are placed, so any increase comes from play itself.
    const std::size_t notesMade = engine->FindObjectsOfType<Pellora::NoteSimple>(Platform::Search::IncludeInactive).size();
    PlayByTapping(12);
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);
    EXPECT_GT(gameplay->numTileConsumed, 15) << "rows were recycled and placed again";
    EXPECT_EQ(engine->FindObjectsOfType<Pellora::NoteSimple>(Platform::Search::IncludeInactive).size(), notesMade)
        << "a note was made during the run";
}

} // namespace
