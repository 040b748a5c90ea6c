/*
 * Checks how melody notes become tiles and how playback notes are shared out among them. Most
 * tests go through Build, which runs a TileBuilder over both lists in one uninterrupted call;
 * Ticks then reduces a tile's notes to their onsets for comparison with the expected tick window.
 * A melody note's place in its list matters as well as its tick, because it sets where the
 * playback scan starts and which half of a two-note chord it gets. Further tests cover the tick
 * limits, the window functions by themselves, pausing, and agreement between sorted and unsorted
 * playback.
 */
#include "tilegame/play/TileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace Velto::Pellora {
namespace {

// Notes at 96 ticks a tile and 0.005 s a tick, so seconds follow ticks exactly in binary.
NoteData Melody(int tick, int length, int note = 60)
{
    // Times are derived from the ticks, so the two cannot disagree: tick 96 appears at 0.48 s.
    return { static_cast<float>(tick) * 0.005f, note, static_cast<float>(length) * 0.005f, length, tick, 1.0f };
}

NoteData Playback(int tick, int note = 40) { return Melody(tick, 10, note); }

std::vector<int> Ticks(const std::vector<NoteData>& notes)
{
    std::vector<int> ticks;
    for (const NoteData& note : notes)
        ticks.push_back(note.tickAppear);
    return ticks;
}

std::vector<TileData> Build(const std::vector<NoteData>& melody, const std::vector<NoteData>& playback, int ticksPerTile = 96)
{
    std::vector<TileData> tiles;
    TileBuilder builder(melody, playback, ComputeTileTickLimits(ticksPerTile, DEFAULT_TICK_TOLERANCE), tiles);
    // The callback refuses every pause, so a single call has to finish the work. EXPECT is used
    // because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(builder.Continue([] { return false; }));
    return tiles;
}

TEST(TileTickLimitsTest, FloorAndCeilAroundTheTolerance)
{
    // The tolerance is a share of the tile: 96 * 0.125 is 12, which gives 84 and 108 exactly,
    // while 100 gives 87.5 and 112.5, rounded outwards to 87 and 113. The last expected value is
    // 2^31 - 128, the largest float below 2^31.
    EXPECT_EQ(ComputeTileTickLimits(96, 0.125f).minTickPerTile, 84);
    EXPECT_EQ(ComputeTileTickLimits(96, 0.125f).maxTickPerTile, 108);
    EXPECT_EQ(ComputeTileTickLimits(100, 0.125f).minTickPerTile, 87);
    EXPECT_EQ(ComputeTileTickLimits(100, 0.125f).maxTickPerTile, 113);
    // The top of int stays within int, never an out-of-range conversion.
    EXPECT_EQ(ComputeTileTickLimits(std::numeric_limits<int>::max(), 0.125f).maxTickPerTile, 2147483520);
}

struct LengthCase {
    int length;
    bool makesTile;
    // Compared only when makesTile is true; otherwise it is a filler.
    TileType type;
};

class TileLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TileLengthTest, ClassifiesByTheMelodyNotesLength)
{
    // Only the middle note varies. Its neighbours are 96 ticks long and make a tile in every case,
    // so the count is 3 or 2 depending on the middle one alone.
    auto tiles = Build({ Melody(0, 96), Melody(96, GetParam().length), Melody(480, 96) }, {});
    ASSERT_EQ(tiles.size(), GetParam().makesTile ? 3u : 2u);
    if (GetParam().makesTile) {
        EXPECT_EQ(tiles[1].type, GetParam().type);
        EXPECT_EQ(tiles[1].subType, TileType::Normal);
        EXPECT_EQ(tiles[1].durationInTicks, GetParam().length);
        EXPECT_EQ(tiles[1].startTimeInTicks, 96.0f);
        EXPECT_EQ(tiles[1].startTime, 0.48f);
    }
}

// The pairs 83/84 and 108/109 sit on either side of the limits for 96 ticks, which shows that both
// limits count as Normal. Shorter notes give no tile and longer ones give a LongNote.
INSTANTIATE_TEST_SUITE_P(TileBuilder, TileLengthTest,
    ::testing::Values(LengthCase { 83, false, TileType::Empty }, LengthCase { 84, true, TileType::Normal },
        LengthCase { 108, true, TileType::Normal }, LengthCase { 109, true, TileType::LongNote }, LengthCase { 960, true, TileType::LongNote }));

TEST(TileBuilderTest, SingleNoteWindowRunsToTheNextNote)
{
    // The first window is [0, 192), reaching past the note's own 96 ticks, so 100 and 191 belong
    // to it. The last is [192, 288), which takes 287 and leaves 288 out.
    auto tiles = Build({ Melody(0, 96), Melody(192, 96) },
        { Playback(0), Playback(100), Playback(191), Playback(192), Playback(287), Playback(288) });
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Ticks(tiles[0].notes), (std::vector<int> { 0, 100, 191 }));
    // The last note's window ends at its own onset plus its length.
    EXPECT_EQ(Ticks(tiles[1].notes), (std::vector<int> { 192, 287 }));
}

TEST(TileBuilderTest, TwoNoteChordSplitsItsWindowByMelodyPositionParity)
{
    // t = 480, a note of 97 ticks: half is 48. Melody positions 4 and 5, then 5 and 6.
    std::vector<NoteData> playback { Playback(480), Playback(527), Playback(528), Playback(599), Playback(600) };
    // Moving the chord by one position swaps the roles: the even position gets [480, 528) and the
    // odd one [528, 600), whichever comes first in the list.
    for (int leading : { 4, 5 }) {
        SCOPED_TRACE(leading);
        std::vector<NoteData> melody;
        for (int i = 0; i < leading; ++i)
            melody.push_back(Melody(i * 90, 96)); // a tile each, before 480
        melody.push_back(Melody(480, 97, 60));
        melody.push_back(Melody(480, 97, 64));
        melody.push_back(Melody(600, 96));
        // Scans start at the melody position, so the playback list gets a lead-in that puts the
        // chord's notes past both positions.
        std::vector<NoteData> lead(static_cast<std::size_t>(leading) + 2, Playback(-1000));
        // The lead-in fills positions 0 to leading + 1, so scans starting at either chord note
        // still meet all five real notes. Its ticks lie below both windows and add nothing.
        lead.insert(lead.end(), playback.begin(), playback.end());
        auto tiles = Build(melody, lead);
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(leading) + 3);
        // Every melody note here makes one tile, so a tile's index equals its melody position.
        const TileData& firstHalf = tiles[leading % 2 == 0 ? leading : leading + 1];
        const TileData& secondHalf = tiles[leading % 2 == 0 ? leading + 1 : leading];
        EXPECT_EQ(firstHalf.subType, TileType::Dual);
        EXPECT_EQ(secondHalf.subType, TileType::Dual);
        EXPECT_EQ(firstHalf.soundDelay, 0.0f);
        // The delay is half the note's length in seconds, 0.2425, not the 48 whole ticks that
        // split the window. Both tiles keep the same start time, and only this delay tells the
        // halves apart in time.
        EXPECT_EQ(secondHalf.soundDelay, 97 * 0.005f * 0.5f);
        EXPECT_EQ(Ticks(firstHalf.notes), (std::vector<int> { 480, 527 }));
        EXPECT_EQ(Ticks(secondHalf.notes), (std::vector<int> { 528, 599 }));
        EXPECT_EQ(firstHalf.startTime, secondHalf.startTime);
        EXPECT_EQ(firstHalf.durationInTicks, 97); // the whole note, whatever half the window covers
    }
}

TEST(TileBuilderTest, LastChordOfTwoEndsItsSecondHalfAtItsOwnOnset)
{
    auto tiles = Build({ Melody(0, 96), Melody(96, 96, 60), Melody(96, 96, 64) },
        { Playback(0), Playback(50), Playback(96), Playback(120), Playback(144), Playback(150) });
    ASSERT_EQ(tiles.size(), 3u);
    // Positions 1 and 2: the odd one, first in the list, is the second half [144, 96); the even
    // one the first half [96, 144).
    EXPECT_EQ(Ticks(tiles[1].notes), (std::vector<int> { 144 }));
    // Its scan starts at playback position 2, which is tick 96, and stops at 144. The odd tile
    // gets 144 although its window ends before it starts, because a note exactly on the start is
    // taken before the end is checked.
    EXPECT_EQ(Ticks(tiles[2].notes), (std::vector<int> { 96, 120 }));
}

TEST(TileBuilderTest, ThreeNoteChordIsOneBigTileExceptAmongTheFirstTwo)
{
    // Three notes with the same onset and length form one chord.
    auto chord = [](int tick) { return std::vector<NoteData> { Melody(tick, 96, 60), Melody(tick, 96, 64), Melody(tick, 96, 67) }; };
    auto first = chord(0);
    first.push_back(Melody(96, 96));
    // The chord fills positions 0 to 2 and yields nothing, so the single tile comes from tick 96.
    EXPECT_EQ(Build(first, {}).size(), 1u); // only the note after the chord

    // Two plain notes push the chord to positions 2 to 4, where it gives one tile: 2 + 1 + 1 makes
    // 4.
    std::vector<NoteData> later { Melody(0, 96), Melody(96, 96) };
    for (const NoteData& note : chord(192))
        later.push_back(note);
    later.push_back(Melody(288, 96));
    auto tiles = Build(later, {});
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[2].subType, TileType::Big);
    EXPECT_EQ(tiles[2].startTimeInTicks, 192.0f);
    EXPECT_EQ(tiles[3].startTimeInTicks, 288.0f);
}

TEST(TileBuilderTest, FourNoteChordMakesNoTileAndNegativeWindowsNone)
{
    // At 960 ticks a lone note would be a LongNote, so the missing tile is due to the chord's size
    // and not to its length.
    std::vector<NoteData> melody { Melody(0, 96) };
    for (int note : { 60, 64, 67, 70 })
        melody.push_back(Melody(96, 960, note));
    melody.push_back(Melody(1056, 96));
    EXPECT_EQ(Build(melody, {}).size(), 2u);

    // The note at -96 is dropped although its length is in range; the one at 0 is kept.
    EXPECT_EQ(Build({ Melody(-96, 96), Melody(0, 96) }, {}).size(), 1u);
    EXPECT_TRUE(Build({}, {}).empty());
}

TEST(TileBuilderTest, PlaybackBeforeTheMelodyPositionIsNeverConsidered)
{
    // Tile 1's window [96, 192) holds playback position 0 (tick 96), but its scan starts at 1.
    auto tiles = Build({ Melody(0, 96), Melody(96, 96) }, { Playback(96), Playback(150) });
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Ticks(tiles[0].notes), std::vector<int> {}); // window [0, 96): 96 stops the scan
    EXPECT_EQ(Ticks(tiles[1].notes), (std::vector<int> { 150 }));
}

TEST(AddConcurrentMidiDataTest, TakesTheWindowAndReportsWhereItStopped)
{
    std::vector<NoteData> playback { Playback(10), Playback(20), Playback(20), Playback(30), Playback(40) };
    TileData tile;
    // The result is the index of the first note at or past the end, here tick 40 at index 4. It is
    // -1 when the list runs out first, but 0 for an empty list.
    EXPECT_EQ(AddConcurrentMidiDataByTick(tile, playback, 20, 40, 0), 4);
    EXPECT_EQ(Ticks(tile.notes), (std::vector<int> { 20, 20, 30 }));

    TileData empty;
    EXPECT_EQ(AddConcurrentMidiDataByTick(empty, playback, 20, 20, 2), 3); // a note at the start counts even then
    EXPECT_EQ(Ticks(empty.notes), std::vector<int> { 20 });

    TileData tail;
    EXPECT_EQ(AddConcurrentMidiDataByTick(tail, playback, 35, 100, 0), -1);
    EXPECT_EQ(Ticks(tail.notes), std::vector<int> { 40 });
    EXPECT_EQ(AddConcurrentMidiDataByTick(tail, {}, 0, 100, 0), 0);

    TileData byTime;
    // The bounds are the onset times of ticks 20 and 40, so the outcome must match the first tick
    // case.
    EXPECT_EQ(AddConcurrentMidiDataByTime(byTime, playback, playback[1].timeAppear, playback[4].timeAppear, 0), 4);
    EXPECT_EQ(Ticks(byTime.notes), (std::vector<int> { 20, 20, 30 }));
}

TEST(TileBuilderTest, PausesOnlyBetweenChordsAndAlwaysMovesOn)
{
    std::vector<NoteData> melody { Melody(0, 96), Melody(96, 96, 60), Melody(96, 96, 64), Melody(192, 96) };
    const std::vector<NoteData> noPlayback;
    std::vector<TileData> tiles;
    TileBuilder builder(melody, noPlayback, ComputeTileTickLimits(96, DEFAULT_TICK_TOLERANCE), tiles);
    std::vector<float> progress;
    int calls = 0;
    // The callback asks for a pause every time. The chord of two is taken in one step, so progress
    // goes from 1/4 to 3/4, and the call that handles the last note returns true without another
    // pause.
    while (!builder.Continue([] { return true; })) {
        progress.push_back(builder.Progress());
        // Stops the test if the builder makes no headway, instead of looping forever.
        ASSERT_LT(++calls, 10);
    }
    EXPECT_EQ(progress, (std::vector<float> { 0.25f, 0.75f }));
    EXPECT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(builder.Done());
}

TEST(TileBuilderTest, QuickScanOfSortedPlaybackGivesTheTilesOfTheFullScan)
{
    // A fixed seed with plain remainders gives the same numbers on every platform, which the
    // standard distributions do not promise.
    std::mt19937 random(7);
    std::vector<NoteData> melody, playback;
    int tick = 0;
    for (int i = 0; i < 400; ++i) {
        // Lengths run from 60 to 209, so the list holds notes too short for a tile as well as
        // Normal and LongNote ones. About one in five is doubled into a chord below.
        int length = 60 + static_cast<int>(random() % 150);
        melody.push_back(Melody(tick, length, 60 + static_cast<int>(random() % 3)));
        if (random() % 5 == 0)
            melody.push_back(Melody(tick, length, 70));
        for (int k = 0; k < 4; ++k)
            playback.push_back(Playback(tick + static_cast<int>(random() % static_cast<unsigned>(length))));
        // The step is at most 19 ticks less than the length, so onsets overlap the previous note
        // but still rise by at least 41.
        tick += length - static_cast<int>(random() % 20);
    }
    auto byTime = [](const NoteData& a, const NoteData& b) { return a.timeAppear < b.timeAppear; };
    std::stable_sort(playback.begin(), playback.end(), byTime);
    // A last note whose tick breaks the order forces every scan to walk note by note; it sits below
    // every window, so it is passed over and changes no tile.
    std::vector<NoteData> unsorted = playback;
    // The time keeps this note last while its tick falls to -5, so the list is in order by time
    // but not by tick.
    NoteData odd = Playback(-5);
    odd.timeAppear = 1e9f;
    unsorted.push_back(odd);

    auto quick = Build(melody, playback);
    EXPECT_EQ(quick, Build(melody, unsorted));
    // Makes sure the comparison above covered a real number of tiles and not two nearly empty
    // lists.
    EXPECT_GT(quick.size(), 300u);
}

} // namespace
} // namespace Velto::Pellora
