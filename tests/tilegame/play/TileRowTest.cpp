// Tile row placement on the real game screen: columns, rows, rests, passes, long tiles and
// diamonds, with the random draws scripted where the rule depends on them.

#include "tests/tilegame/play/PlayFixture.h"
#include "tilegame/play/NoteBonus.h"

using namespace Velto;
using namespace Velto::Testing;
using Pellora::TileType;

namespace {

class TileRowTest : public PlayTest {
protected:
    const std::vector<Pellora::NoteSimple*>& Notes() const { return controller->ActiveNotes(); }
    float Y(std::size_t i) const { return Notes()[i]->GetTransform().LocalPosition().y; }
    int Column(std::size_t i) const { return Notes()[i]->indexColumn; }
};

TEST_F(TileRowTest, APlainTileNeverTakesThePreviousColumn)
{
    BuildScene();
    random->ints = { 3 /* the start tile */, 2, 2, 1, 2, 2, 2, 3, 3, 2 };
    PrepareRun(MakeTiles(12));
    ASSERT_EQ(Notes().size(), 12u);
    // Tile 0 takes column 0; then 2; a repeat of 2 plus 1 is 3; 2; a repeat plus 2 is 0; 3; a repeat plus 2 is 1.
    const std::vector<int> expected { 0, 2, 3, 2, 0, 3, 1 };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Column(i), expected[i]) << "tile " << i;
    EXPECT_FLOAT_EQ(gameplay->noteStart->GetTransform().LocalPosition().x, 3 * 272.0f);

    // Whatever the draws.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Boot();
        gameplay = nullptr;
        BuildScene();
        gameplay->SetRandomSource(std::make_unique<Pellora::UniformRandomSource>(seed));
        PrepareRun(MakeTiles(12));
        for (std::size_t i = 1; i < Notes().size(); ++i)
            EXPECT_NE(Column(i), Column(i - 1)) << "seed " << seed << ", tile " << i;
    }
}

TEST_F(TileRowTest, EachTileStandsOnThePreviousOneAndTheFirstAboveTheStartTile)
{
    PrepareRun(MakeTiles(12));
    EXPECT_FLOAT_EQ(Y(0), 480);
    EXPECT_EQ(Column(0), 0);
    for (std::size_t i = 1; i < Notes().size(); ++i)
        EXPECT_FLOAT_EQ(Y(i), Y(i - 1) + 480) << "tile " << i;
}

TEST_F(TileRowTest, ADualPairSharesARowTwoColumnsApartAndTwoPairsTakeTwoRows)
{
    std::vector<Pellora::TileData> tiles { MakeTile(0), MakeTile(1, TileType::Dual), MakeTile(1, TileType::Dual), MakeTile(2, TileType::Dual),
        MakeTile(2, TileType::Dual), MakeTile(3) };
    BuildScene();
    random->ints = { 0 };
    PrepareRun(tiles);
    const int plain = Column(0);
    EXPECT_EQ(Column(1), (plain + 1) % 4);
    EXPECT_EQ(Column(2), (Column(1) + 2) % 4);
    EXPECT_FLOAT_EQ(Y(2), Y(1));
    EXPECT_FLOAT_EQ(Y(1), Y(0) + 480);
    // The second pair starts a new row, one column on, with its partner beside it.
    EXPECT_EQ(Column(3), (Column(2) + 1) % 4);
    EXPECT_FLOAT_EQ(Y(3), Y(2) + 480);
    EXPECT_FLOAT_EQ(Y(4), Y(3));
    EXPECT_EQ(Column(4), (Column(3) + 2) % 4);
    // The tile after a pair goes one column on as well.
    EXPECT_EQ(Column(5), (Column(4) + 1) % 4);
}

TEST_F(TileRowTest, ARestInTheMelodyLeavesEmptyTrack)
{
    struct Case {
        float rest;
        float gap; // in units of baseLocalRunSpeed
    };
    for (const Case c : { Case { 0.5f, 0.5f }, Case { 0.05f, 0.0f }, Case { 0.0f, 0.0f } }) {
        std::vector<Pellora::TileData> tiles = MakeTiles(12);
        for (std::size_t i = 2; i < tiles.size(); ++i)
            tiles[i].startTime += c.rest;
        Boot();
        gameplay = nullptr;
        PrepareRun(tiles);
        ASSERT_FLOAT_EQ(gameplay->baseLocalRunSpeed, 2 * 484.0f);
        EXPECT_NEAR(Y(2) - Y(1), 480 + c.gap * gameplay->baseLocalRunSpeed, 0.01f) << "rest " << c.rest;
        EXPECT_FLOAT_EQ(Y(3) - Y(2), 480);
    }
}

TEST_F(TileRowTest, TheFirstTileOfTheSecondPassStandsHigher)
{
    PrepareRun(MakeTiles(5));
    ASSERT_EQ(Notes().size(), 12u);
    EXPECT_FLOAT_EQ(Y(5) - Y(4), 480 + 1500);
    EXPECT_FLOAT_EQ(Y(6) - Y(5), 480);
    EXPECT_FLOAT_EQ(Y(10) - Y(9), 480 + 1500);
    EXPECT_EQ(Notes()[5]->data, &gameplay->listTilesData[0]);
}

TEST_F(TileRowTest, ALongTileIsAsTallAsItsTicksAndWorthItsLength)
{
    // 250 ticks at 96 a tile and rows of 484: 2.604 tiles, worth 3 and 1260 units tall.
    std::vector<Pellora::TileData> tiles { MakeTile(0), MakeLongTile(96, 250), MakeTile(3) };
    tiles[2].startTime = tiles[1].startTime + tiles[1].duration;
    PrepareRun(tiles);
    ASSERT_TRUE(Notes()[1]->isLongNote);
    EXPECT_EQ(gameplay->listTilesData[1].score, 3);
    EXPECT_EQ(Notes()[1]->height, 1260);
    EXPECT_FLOAT_EQ(Y(2), Y(1) + 1260);
    EXPECT_EQ(gameplay->listTilesData[0].score, 1);
    EXPECT_EQ(Notes()[0]->height, 480) << "an ordinary note is one row high whatever the row height";
}

TEST_F(TileRowTest, DiamondsRideBesideTilesFromTheSecondPassWithinTheLimits)
{
    struct Case {
        int maxDiamonds;
        int expected;
    };
    for (const Case c : { Case { 0, 0 }, Case { 2, 2 } }) {
        Boot();
        gameplay = nullptr;
        Config().maxDiamondPerGame = c.maxDiamonds;
        Config().diamondChance = 1.0f;
        std::vector<Pellora::TileData> tiles = MakeTiles(6);
        tiles[3].subType = TileType::Dual;
        tiles[4].subType = TileType::Dual;
        tiles[4].startTime = tiles[3].startTime;
        BuildScene();
        random->floats.assign(40, 0.5f);
        StartRun(tiles);
        // Places rows directly, as recycling would, until three passes are on the track.
        while (gameplay->numTileGenerated < 24)
            gameplay->GenerateNextTile();
        EXPECT_EQ(static_cast<int>(controller->BonusNotes().size()), c.expected) << "limit " << c.maxDiamonds;
        EXPECT_EQ(gameplay->diamondDropped, c.expected);
        for (const Pellora::NoteBonus* bonus : controller->BonusNotes()) {
            // The tile the diamond rides with is the one in its row.
            const Pellora::NoteSimple* partner = nullptr;
            for (const Pellora::NoteSimple* note : controller->ActiveNotes())
                if (note->GetTransform().LocalPosition().y == bonus->GetTransform().LocalPosition().y)
                    partner = note;
            ASSERT_NE(partner, nullptr);
            EXPECT_GT(partner->tileIndex, 6) << "never in the first pass nor on the first tile of the second";
            EXPECT_NE(partner->data->subType, TileType::Dual);
            EXPECT_EQ(bonus->indexColumn, partner->indexColumn >= 2 ? partner->indexColumn - 2 : partner->indexColumn + 2);
            EXPECT_EQ(bonus->data, nullptr) << "a diamond note does not take the tile";
        }
    }
}

TEST_F(TileRowTest, TheFirstTwelveTilesOfARunCarryNoDiamond)
{
    Config().maxDiamondPerGame = 5;
    Config().diamondChance = 1.0f;
    PrepareRun(MakeTiles(3)); // four passes within the first twelve tiles, all placed before play
    EXPECT_TRUE(controller->BonusNotes().empty());
}

TEST_F(TileRowTest, AnEmptySongPlacesNothing)
{
    PrepareRun({});
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(gameplay->numTileGenerated, 0);
    EXPECT_EQ(gameplay->starRecords, (std::array<int, 7> {}));
}

} // namespace
