/*
 * Checks the cache of song tiles on disk. Records are saved in the data folder, one file per store
 * id, and read back whole, while shipped songs are read from JSON in the assets folder. Missing or
 * damaged data comes back as no value, not as an exception.
 */
#include "content/SaveBinarySongDataSystem.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velto::Pellora {
namespace {

// Gives each tile one note with values derived from its index: tile 3 starts at 0.3 s, its note at
// tick 144. Records are later compared whole, so these floats must survive saving and loading
// unchanged.
SongTileData Record(const std::string& name, int tiles)
{
    SongTileData record;
    record.songDataModel.name = name;
    record.songDataModel.storeID = "s1";
    record.songDataModel.version = 4;
    for (int i = 0; i < tiles; ++i) {
        TileData tile;
        tile.type = TileType::Normal;
        tile.startTime = 0.1f * static_cast<float>(i);
        tile.notes.push_back({ 0.1f * static_cast<float>(i), 60, 0.25f, 48, 48 * i, 0.5f });
        record.titledata.push_back(tile);
    }
    return record;
}

class SaveBinarySongDataSystemTest : public ::testing::Test {
protected:
    void WriteText(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Members are built in the order they are declared, so both folders must stay above the cache
    // that takes their paths.
    Testing::TempDir data, assets;
    SaveBinarySongDataSystem cache { data.Path(), assets.Path() };
    Platform::LogCapture log;
};

TEST_F(SaveBinarySongDataSystemTest, CacheFilesAreStoreIdDotBytesAndReadBackWhole)
{
    EXPECT_EQ(cache.GetSavePath("s1"), data.Path().string() + "/s1.bytes");
    EXPECT_FALSE(cache.IsTileDataExist("s1"));
    EXPECT_FALSE(cache.LoadTileData("s1"));

    // Larger than one read chunk, with a name beyond ASCII.
    SongTileData big = Record("Đường xa 東京", 2000);
    ASSERT_TRUE(cache.SaveTileData(big, "s1"));
    // Proves that the record needs more than one read; a smaller one would not test the joining of
    // chunks.
    ASSERT_GT(std::filesystem::file_size(cache.GetSavePath("s1")), SaveBinarySongDataSystem::READ_CHUNK_BYTES);
    EXPECT_EQ(cache.LoadTileData("s1"), big);

    // A much shorter record replaces the long one, so any bytes left from the old file would spoil
    // the reading.
    SongTileData second = Record("second", 3);
    ASSERT_TRUE(cache.SaveTileData(second, "s1"));
    EXPECT_EQ(cache.LoadTileData("s1"), second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path()), {}), 1); // one file, no temporaries
}

TEST_F(SaveBinarySongDataSystemTest, ADamagedCacheReadsAsNone)
{
    // In turn: JSON cut short, an array where a record belongs, tiles given as an object, and an
    // empty file.
    for (std::string damaged : { "{\"titledata\": [", "[]", "{\"titledata\": {\"a\": 1}}", "" }) {
        WriteText(cache.GetSavePath("s1"), damaged);
        EXPECT_FALSE(cache.LoadTileData("s1")) << damaged;
    }
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Not a tile sequence"));
}

TEST_F(SaveBinarySongDataSystemTest, ShippedTilesComeFromSongsResources)
{
    SongTileData shipped = Record("shipped", 2);
    shipped.BPM = 120;
    WriteText(assets / "songs/s1.json", Json(shipped).dump());
    EXPECT_EQ(cache.LoadTileDataFromResource("s1"), shipped);
    // Reading a shipped song does not put a copy in the cache.
    EXPECT_FALSE(cache.IsTileDataExist("s1"));

    EXPECT_FALSE(cache.LoadTileDataFromResource("nothing"));
    EXPECT_TRUE(log.Contains("NULLLL: nothing"));
}

} // namespace
} // namespace Velto::Pellora
