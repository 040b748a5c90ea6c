/*
 * Runs tile preparation inside a stepped engine and checks what its callbacks deliver, when they
 * fire and what ends up in the tile cache. A valid cached record is answered within the start
 * call; otherwise the tiles are built in slices of real time, saved under the song's storeID, and
 * completion follows in a later frame. Prepare records every callback in an Outcome and keeps the
 * latest tile list in a member that all preparations of a test share.
 */
#include "content/SaveBinarySongDataSystem.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"
#include "tilegame/play/TilePreparation.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

class Host : public Platform::Component {};

NoteData Note(int tick, int length) { return { static_cast<float>(tick) / 200.0f, 60, static_cast<float>(length) / 200.0f, length, tick, 1.0f }; }

// Notes are 96 ticks long and 96 apart, so each makes exactly one tile and the tile count equals
// melodyNotes. The storeID is fixed, so all levels share one cache entry unless a test changes it,
// and the version decides whether that entry still fits.
LevelDataModel Level(int melodyNotes, int version = 2)
{
    LevelDataModel level;
    level.songData.storeID = "song42";
    level.songData.version = version;
    level.songData.tickPerTile = 96;
    for (int i = 0; i < melodyNotes; ++i) {
        level.noteData.push_back(Note(i * 96, 96));
        level.playbackData.push_back(Note(i * 96, 48));
    }
    return level;
}

// What a preparation hands back, in order.
struct Outcome {
    std::vector<std::size_t> tileLists; // the size of each list taken
    std::vector<float> progress;
    int completed { 0 };
    std::int64_t completedFrame { -1 };
};

class TilePreparationTest : public Testing::EngineTest {
protected:
    // The callbacks hold outcome by reference and may run in later frames, so it must outlive the
    // build.
    void Prepare(const LevelDataModel& level, Outcome& outcome)
    {
        preparation.PrepareTileData(
            host(), level, { 84, 108 },
            [&](std::vector<TileData> tiles) {
                outcome.tileLists.push_back(tiles.size());
                taken = std::move(tiles);
            },
            [&](float p) { outcome.progress.push_back(p); },
            [&] {
                ++outcome.completed;
                outcome.completedFrame = engine->GetTime().frameCount;
            },
            [](const std::string&) { ADD_FAILURE() << "onError is never called"; });
    }

    // Created on first use and then kept. The pointer belongs to the current engine, so a test
    // that replaces the engine must do so before its first Prepare.
    Host& host() { return hostObject ? *hostObject : *(hostObject = &engine->CreateObject("game").AddComponent<Host>()); }
    SaveBinarySongDataSystem Cache() { return TilePreparation::TileCache(*engine); }

    Host* hostObject { nullptr };
    TilePreparation preparation;
    std::vector<TileData> taken;
};

TEST_F(TilePreparationTest, BuildsCachesAndCompletesOneFrameLater)
{
    Outcome outcome;
    LevelDataModel level = Level(50);
    Prepare(level, outcome);
    ASSERT_TRUE(StepUntil([&] { return outcome.completed > 0; }, 10));
    EXPECT_EQ(outcome.tileLists, (std::vector<std::size_t> { 0, 50 })); // emptied at the start, full at the end
    EXPECT_TRUE(outcome.progress.empty());                              // the stepped clock never runs out of the slice
    EXPECT_EQ(outcome.completedFrame, 1);                               // built in the start call, one frame's wait

    auto cached = Cache().LoadTileData("song42");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->songDataModel, level.songData);
    EXPECT_EQ(cached->titledata, taken);
    EXPECT_EQ(cached->BPM, 0.0f);
    EXPECT_EQ(cached->tickPerQuarterNote, 0);
    EXPECT_EQ(cached->denominator, 0);
}

TEST_F(TilePreparationTest, AValidCacheAnswersAtOnceAndAnotherVersionIsRebuilt)
{
    // Three tiles are stored where a build of this level would give ten, so the size of the list
    // tells which source answered.
    SongTileData record = TilePreparation::MakeSongTileData(Level(0).songData, { TileData {}, TileData {}, TileData {} });
    ASSERT_TRUE(Cache().SaveTileData(record, "song42"));
    Outcome fromCache;
    Prepare(Level(10), fromCache);
    EXPECT_EQ(fromCache.completed, 1); // before a single frame
    EXPECT_EQ(fromCache.tileLists, std::vector<std::size_t> { 3 });

    Outcome rebuilt;
    Prepare(Level(10, 3), rebuilt);
    ASSERT_TRUE(StepUntil([&] { return rebuilt.completed > 0; }, 10));
    // The last list is the one to check, because a build first hands over an empty one.
    EXPECT_EQ(rebuilt.tileLists.back(), 10u);
    // The rebuilt record has replaced the older one under the same key.
    EXPECT_EQ(Cache().LoadTileData("song42")->songDataModel.version, 3);
    EXPECT_EQ(Cache().LoadTileData("song42")->titledata.size(), 10u);
}

// Real time that moves on every time it is read, as it does while a long build holds the thread.
class BusyClock final : public Platform::Clock {
public:
    // Time moves 10 ms per read, so a one-second slice lasts about a hundred reads whatever the
    // speed of the machine. The method is const, hence the mutable counter.
    double Now() const override { return now += 0.01; }

private:
    mutable double now { 0 };
};

TEST_F(TilePreparationTest, YieldsAfterASecondOfRealTimeAndReportsProgress)
{
    // The clock is passed in the engine's options, so using another one means building a new
    // engine.
    engine.reset();
    BusyClock busy;
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.clock = &busy;
    engine = std::make_unique<Platform::Engine>(options);

    Outcome outcome;
    Prepare(Level(1000), outcome);
    // The frame limit turns a build that never completes into a failed assertion instead of a
    // hang.
    for (int frame = 0; frame < 200 && !outcome.completed; ++frame)
        engine->RunFrame();
    ASSERT_EQ(outcome.completed, 1);
    // About a hundred reads of the clock per slice: ten pauses, each further on than the last.
    ASSERT_GE(outcome.progress.size(), 8u);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    EXPECT_GT(outcome.progress.front(), 0.0f);
    // Progress is reported at pauses, while work remains, so it stays below 1.
    EXPECT_LT(outcome.progress.back(), 1.0f);
    EXPECT_EQ(taken.size(), 1000u);
}

TEST_F(TilePreparationTest, StartingAgainEndsTheBuildStillRunning)
{
    engine.reset();
    BusyClock busy;
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.clock = &busy;
    engine = std::make_unique<Platform::Engine>(options);

    Outcome first, second;
    Prepare(Level(1000), first);
    // Shows that the first build really is paused halfway; had it finished in the start call, the
    // rest would prove nothing.
    ASSERT_TRUE(preparation.IsBuilding());
    LevelDataModel other = Level(20);
    // A separate storeID keeps the second build's cache entry apart, so the check on song42 below
    // concerns the first build alone.
    other.songData.storeID = "other";
    Prepare(other, second);
    for (int frame = 0; frame < 200 && !second.completed; ++frame)
        engine->RunFrame();
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(first.completed, 0);
    EXPECT_EQ(taken.size(), 20u);
    // The abandoned build neither completed nor left a partial tile list in the cache.
    EXPECT_FALSE(Cache().IsTileDataExist("song42"));
}

} // namespace
} // namespace Velto::Pellora
