// The run controller alone: stars and crowns, speed ramps, continues, pauses and listening mode,
// driven by the calls the note objects make and by stepped frames.

#include "tests/tilegame/play/PlayFixture.h"

#include <cmath>

using namespace Velto;
using namespace Velto::Testing;
using Pellora::Counter;

namespace {

class RunControllerTest : public PlayTest {
protected:
    // A controller with its two tile markers one 480-unit tile apart and no note controller, so
    // nothing on the track can be missed while the clock runs. A continue starts at four tiles a
    // second, as on the game screen.
    void MakeBareController(Pellora::LevelDataModel level, int tiles, float continueSpeed = 1920)
    {
        Platform::GameObject& object = engine->CreateObject("GamePlay");
        gameplay = &object.AddComponent<PelloraGamePlay>();
        gameplay->speedAfterContinue = continueSpeed;
        gameplay->tileMarkArray = { &engine->CreateObject("top"), &engine->CreateObject("bottom") };
        gameplay->tileMarkArray[0]->GetTransform().SetLocalPosition({ 0, 480, 0 });
        gameplay->SetLevelData(level);
        gameplay->SetTileList(MakeTiles(tiles));
        gameplay->PrepareNewGame();
        Step();
    }

    // One tap as a note makes it: a point, then one more tile consumed.
    void TapTile()
    {
        gameplay->IncreaseAndShowScore(1);
        gameplay->TileFinished();
    }

    void WaitForRamp()
    {
        ASSERT_TRUE(StepUntil([&] { return !gameplay->isIncreasingSpeed; }, 600));
    }
};

TEST_F(RunControllerTest, StarRecordsFollowTheTileCount)
{
    struct Case {
        int tiles;
        std::array<int, 7> records;
    };
    for (const Case& c : { Case { 100, { 33, 66, 100, 132, 200, 300, 10000000 } }, Case { 10, { 3, 6, 10, 12, 20, 30, 1000000 } },
             Case { 0, { 0, 0, 0, 0, 0, 0, 0 } } }) {
        Boot();
        MakeBareController(MakeLevel(), c.tiles);
        EXPECT_EQ(gameplay->starRecords, c.records) << c.tiles << " tiles";
    }
}

// 100 tiles: the stars come with the 34th, 67th and 101st taps, the crowns with the 133rd, 201st
// and 301st; each award from the third star on ramps to the next speed of the table, and after
// the third crown the speed grows by 5% every 33 counted tiles.
TEST_F(RunControllerTest, StarsCrownsAndTheSpeedTableOverOneHundredTiles)
{
    MakeBareController(MakeLevel(120, 10000), 100);
    gameplay->StartGame();
    const float base = gameplay->baseRunSpeed;
    ASSERT_FLOAT_EQ(base, 960.0f); // two tiles a second of 480 units
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), base);
    EXPECT_EQ(gameplay->dataCountUsedInSpeedCalculating, 99);

    std::vector<int> awardedAt;
    std::vector<float> speedAfter;
    std::vector<int> growthAt;
    for (int tap = 1; tap <= 400; ++tap) {
        const int starsBefore = Stars();
        const float speedBefore = gameplay->GetCurrentSpeed();
        TapTile();
        if (Stars() != starsBefore)
            awardedAt.push_back(tap);
        else if (gameplay->isIncreasingSpeed)
            growthAt.push_back(tap);
        if (gameplay->isIncreasingSpeed) {
            WaitForRamp();
            if (Stars() != starsBefore)
                speedAfter.push_back(gameplay->GetCurrentSpeed());
            else
                EXPECT_NEAR(gameplay->GetCurrentSpeed(), speedBefore * 1.05f, speedBefore * 0.05f / 30 + 0.01f) << "tap " << tap;
        }
    }
    EXPECT_EQ(awardedAt, (std::vector<int> { 34, 67, 101, 133, 201, 301 }));
    EXPECT_EQ(growthAt, (std::vector<int> { 331, 364, 397 }));
    const std::vector<float> multipliers { 1.1f, 1.25f, 1.5f, 1.8f };
    ASSERT_EQ(speedAfter.size(), multipliers.size());
    for (std::size_t i = 0; i < multipliers.size(); ++i)
        // A ramp may overshoot its target by less than one of its thirty steps.
        EXPECT_NEAR(speedAfter[i], base * multipliers[i], base * 0.75f / 30) << "ramp " << i;
    EXPECT_EQ(Score(), 400);
}

TEST_F(RunControllerTest, NoStarIsWonWhileARampRunsOrAtTheCeiling)
{
    // maxBPM equal to the BPM: the ceiling is the base speed, reached from the start.
    MakeBareController(MakeLevel(120, 120), 100);
    gameplay->StartGame();
    EXPECT_FLOAT_EQ(gameplay->maxRunSpeed, gameplay->baseRunSpeed);
    for (int tap = 0; tap < 320; ++tap)
        TapTile();
    EXPECT_EQ(Stars(), 0);

    // A threshold passed while a ramp runs is not awarded afterwards once the next one is passed.
    Boot();
    MakeBareController(MakeLevel(120, 10000), 100);
    gameplay->StartGame();
    for (int tap = 0; tap < 101; ++tap)
        TapTile();
    ASSERT_EQ(Stars(), 3);
    ASSERT_TRUE(gameplay->isIncreasingSpeed);
    for (int tap = 0; tap < 110; ++tap) // past the first crown's threshold (132) and the second (200) while ramping
        TapTile();
    WaitForRamp();
    TapTile();
    EXPECT_EQ(Stars(), 3);
}

TEST_F(RunControllerTest, AFastSongStartsAtTheContinueSpeedAndClimbsDuringThreeSecondsOfPlay)
{
    // 300 BPM: five tiles a second, 2400 units a second, above the continue speed of 2.0.
    MakeBareController(MakeLevel(300, 3000), 100, 2000);
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), 2000);
    Step(120);
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), 2000) << "the ramp waits for play";
    gameplay->StartGame();
    for (int tap = 0; tap < 40; ++tap)
        TapTile(); // past the first star's threshold, during the ramp
    EXPECT_EQ(Stars(), 0);
    Step(60);
    EXPECT_GT(gameplay->GetCurrentSpeed(), 2000);
    EXPECT_LT(gameplay->GetCurrentSpeed(), 2400);
    WaitForRamp();
    EXPECT_NEAR(gameplay->GetCurrentSpeed(), 2400, 400.0f / 30);
    // Two seconds before play, then thirty steps of a tenth of a second in play.
    EXPECT_NEAR(engine->GetTime().time, 2.0 + 3.0, 0.2);
}

TEST_F(RunControllerTest, ContinuePricesAndTheLastContinue)
{
    Config().maxContinuePerGame = 3;
    Config().startingPriceToContinue = 2;
    MakeBareController(MakeLevel(), 50);
    gameplay->StartGame();
    std::vector<int> prices;
    while (gameplay->CanContinue()) {
        gameplay->ChangeStatusToGameOver();
        prices.push_back(gameplay->GetPriceForContinuePlaying());
        gameplay->ContinueGame(false);
        ASSERT_TRUE(StepUntil([&] { return gameplay->CurrentGameStage() == State::Continue; }, 60));
        ASSERT_LE(prices.size(), 3u);
    }
    EXPECT_EQ(prices, (std::vector<int> { 2, 4, 8 }));
    EXPECT_EQ(gameplay->numContinue, 3);
    // A new run forgets the continues.
    gameplay->PrepareNewGame();
    EXPECT_TRUE(gameplay->CanContinue());
}

TEST_F(RunControllerTest, AContinueAboveTheContinueSpeedDropsAndClimbsBackOverFiveSeconds)
{
    MakeBareController(MakeLevel(120, 10000), 100, 500);
    gameplay->StartGame();
    WaitForRamp(); // this song counts as fast here: it climbs from 500 to its 960 first
    ASSERT_NEAR(gameplay->GetCurrentSpeed(), 960, 460.0f / 30);
    gameplay->ChangeStatusToGameOver();
    gameplay->ContinueGame(false);
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), 500);
    ASSERT_TRUE(StepUntil([&] { return gameplay->CurrentGameStage() == State::Continue; }, 60));
    Step(60);
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), 500) << "no climb until play resumes";
    gameplay->StartGame();
    Step(150);
    EXPECT_GT(gameplay->GetCurrentSpeed(), 650);
    EXPECT_LT(gameplay->GetCurrentSpeed(), 800);
    WaitForRamp();
    EXPECT_NEAR(gameplay->GetCurrentSpeed(), 960, 460.0f / 50);

    // At or below the continue speed nothing changes.
    gameplay->speedAfterContinue = 2000;
    gameplay->ChangeStatusToGameOver();
    const float before = gameplay->GetCurrentSpeed();
    gameplay->ContinueGame(false);
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), before);
    EXPECT_FALSE(gameplay->isIncreasingSpeed);
}

TEST_F(RunControllerTest, InvalidRampArgumentsWarnAndLeaveTheSpeed)
{
    MakeBareController(MakeLevel(), 10);
    const float before = gameplay->GetCurrentSpeed();
    gameplay->IncreaseGameSpeed(before, before * 2, 0.1f, 0.5f);
    gameplay->IncreaseGameSpeed(before, before * 2, 1.0f, 0.0f);
    EXPECT_EQ(log.Count("Invalid arguments when trying to increase game speed. Duration: 0.1, TimeStep: 0.5"), 1);
    EXPECT_EQ(log.Count("Invalid arguments when trying to increase game speed. Duration: 1, TimeStep: 0"), 1);
    EXPECT_FALSE(gameplay->isIncreasingSpeed);
    EXPECT_FLOAT_EQ(gameplay->GetCurrentSpeed(), before);
}

TEST_F(RunControllerTest, ListeningModeCountsNothingAndCannotContinue)
{
    Config().maxContinuePerGame = 3;
    MakeBareController(MakeLevel(120, 10000), 30);
    gameplay->isListenThisSong = true;
    gameplay->StartGame();
    EXPECT_EQ(gameplay->CurrentGameStage(), State::AutoPlay);
    for (int tap = 0; tap < 60; ++tap)
        TapTile();
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Stars(), 0);
    EXPECT_FALSE(gameplay->isIncreasingSpeed);
    EXPECT_FALSE(gameplay->CanContinue());
    int gameOvers = 0;
    gameplay->OnGameOver.Subscribe([&] { ++gameOvers; });
    gameplay->StopAutoPlay();
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::GameOver);
    EXPECT_FALSE(gameplay->CanContinue()) << "a song that played itself is never continued";
}

TEST_F(RunControllerTest, AReplayStartsWithNoStarsAndAFreshTally)
{
    MakeBareController(MakeLevel(120, 10000), 100);
    gameplay->StartGame();
    for (int tap = 0; tap < 50; ++tap)
        TapTile();
    ASSERT_EQ(Stars(), 1);
    gameplay->ChangeStatusToGameOver();
    gameplay->PrepareNewGame();
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(gameplay->currentNumStar, 0);
    EXPECT_EQ(gameplay->numTileConsumed, 0);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Initialized);

    // A continue bought just before the new run does not reach into it.
    gameplay->ChangeStatusToGameOver();
    gameplay->ContinueGame(false);
    gameplay->PrepareNewGame();
    Step(60);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Initialized);
}

TEST_F(RunControllerTest, PausingTheAppHoldsARunAndResumingWaitsForATouch)
{
    MakeBareController(MakeLevel(), 20);
    gameplay->StartGame();
    engine->SetPaused(true);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Paused);
    engine->SetPaused(false);
    Step(20);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Paused);
    ASSERT_TRUE(StepUntil([&] { return gameplay->CurrentGameStage() == State::Continue; }, 30));

    // A run that was already lost stays lost: resuming never brings it back to life.
    gameplay->ChangeStatusToGameOver();
    engine->SetPaused(true);
    engine->SetPaused(false);
    Step(60);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::GameOver);
}

TEST_F(RunControllerTest, ASpeedTableTooShortFallsBackToTheDefault)
{
    Pellora::LevelDataModel level = MakeLevel();
    level.songData.speedPerStar = std::vector<float> { 1.0f, 1.2f };
    MakeBareController(level, 30);
    EXPECT_EQ(gameplay->speedTableNotes, (std::vector<float> { 1.0f, 1.1f, 1.25f, 1.5f, 1.8f, 0.05f }));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "fewer than 6"));

    // The configured table is taken for a song without one, and stored into it.
    Boot();
    Config().defaultSpeedTable = { 1.0f, 1.2f, 1.4f, 1.6f, 2.0f, 0.1f };
    MakeBareController(MakeLevel(), 30);
    EXPECT_EQ(gameplay->speedTableNotes, Config().defaultSpeedTable);
    EXPECT_EQ(gameplay->CachedLevelData().songData.speedPerStar, Config().defaultSpeedTable);
}

} // namespace
