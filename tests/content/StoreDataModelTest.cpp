// The catalog CSV parse: rows, types, column order, and the malformed catalogs it refuses.

#include "content/StoreDataModel.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

// Thirteen columns, in the order in which Row writes its values. A change to one needs the same
// change to the other.
const std::string HEADER = "ID,name,author,songURL,fileVersion,storeID,price,starsToUnlock,maxBPM,tickPerTile,speedModifier,speedPerStar,type\n";

// Leaves the speedPerStar cell empty, just before the type. Arguments go in unquoted, so a value
// containing a comma must bring its own quotes.
std::string Row(const std::string& id, const std::string& type, const std::string& maxBpm = "120", const std::string& speed = "1.5")
{
    return id + ",Song " + id + ",Someone,http://host/" + id + ".mid,3,s" + id + ",10,6," + maxBpm + ",240," + speed + ",," + type + "\n";
}

TEST(StoreDataModelTest, RowsGoToTheListOfTheirTypeWithEveryField)
{
    StoreDataModel store;
    // Songs 1, 4 and 6 end up in the general list: types 0 and the unknown 7 go there, while type
    // 1 goes to the hot list and type 2 to the new one. The row of twelve fields is one short of
    // the header and is dropped without an error.
    const std::string csv = HEADER + Row("1", "0") + Row("2", "1") + Row("3", "2") + Row("4", "7")
        + "5,Short,row,with,twelve,fields,1,2,3,4,5,6\n" // skipped
        + "\n"                                           // an empty line is one empty field: skipped
        + "6,\"Minuet, in G\",\"J. \"\"S\"\" B.\",u,1,s6,0,0,100,480,0.75,,0";
    ASSERT_TRUE(ParseStoreData(csv, store));

    ASSERT_EQ(store.listAllSongs.size(), 3u);
    ASSERT_EQ(store.listHotSongs.size(), 1u);
    ASSERT_EQ(store.listNewSongs.size(), 1u);
    EXPECT_EQ(store.listHotSongs[0].ID, 2) << "a Hot song stands only in the hot list";
    EXPECT_EQ(store.listNewSongs[0].ID, 3);
    EXPECT_EQ(store.listAllSongs[1].type, static_cast<SongItemType>(7)) << "an unknown type keeps its number";

    const SongDataModel& first = store.listAllSongs[0];
    EXPECT_EQ(first.name, "Song 1");
    EXPECT_EQ(first.author, "Someone");
    EXPECT_EQ(first.songURL, "http://host/1.mid");
    EXPECT_EQ(first.version, 3);
    EXPECT_EQ(first.storeID, "s1");
    EXPECT_EQ(first.pricePrimary, 10);
    EXPECT_EQ(first.starsToUnlock, 6);
    EXPECT_FLOAT_EQ(first.maxBPM, 120.0f);
    EXPECT_EQ(first.tickPerTile, 240);
    EXPECT_FLOAT_EQ(first.speedModifier, 1.5f);
    // An empty cell means no value at all, which differs from an empty list of speeds.
    EXPECT_FALSE(first.speedPerStar.has_value());

    EXPECT_EQ(store.listAllSongs[2].name, "Minuet, in G");
    EXPECT_EQ(store.listAllSongs[2].author, "J. \"S\" B.");
}

// The header decides which field a cell fills. Reading by position would take the type 1 as the
// ID.
TEST(StoreDataModelTest, ColumnsMayComeInAnyOrder)
{
    StoreDataModel store;
    const std::string csv = "type,speedPerStar,speedModifier,tickPerTile,maxBPM,starsToUnlock,price,storeID,fileVersion,songURL,author,name,ID\n"
                            "1,,2.0,96,90,0,5,abc,1,u,A,N,42\n";
    ASSERT_TRUE(ParseStoreData(csv, store));
    ASSERT_EQ(store.listHotSongs.size(), 1u);
    EXPECT_EQ(store.listHotSongs[0].ID, 42);
    EXPECT_EQ(store.listHotSongs[0].storeID, "abc");
}

TEST(StoreDataModelTest, EmptyTextReportsFalseAndChangesNothing)
{
    StoreDataModel store;
    // The two songs put in beforehand would be gone if the lists were cleared before the text was
    // checked.
    store.listAllSongs.resize(2);
    EXPECT_FALSE(ParseStoreData("", store));
    EXPECT_EQ(store.listAllSongs.size(), 2u);
}

// The message is only a fragment that must occur somewhere in the error text, so the wording
// around it may change.
struct MalformedCase {
    const char* name;
    std::string csv;
    const char* message;
};

class MalformedCatalogTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedCatalogTest, IsRefusedWithAClearErrorAndLeavesTheCatalogAlone)
{
    StoreDataModel store;
    store.listAllSongs.resize(1);
    // Caught by hand because the text of the error is checked as well as its type. FAIL ends the
    // test if the parse returns normally.
    try {
        ParseStoreData(GetParam().csv, store);
        FAIL() << "no error raised";
    } catch (const StoreDataError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    // The song from before must still be there, so a parse that fails may not clear or fill the
    // caller's lists.
    EXPECT_EQ(store.listAllSongs.size(), 1u);
}

// Numbers must fill their whole cell: "120.5" is no whole number and "1,5" no decimal. The two
// values with commas are quoted, since otherwise they would split into two fields and shift the
// row. 99999999999 is beyond a 32-bit int, and "inf" is refused although the standard library's
// conversions accept it.
INSTANTIATE_TEST_SUITE_P(Catalogs, MalformedCatalogTest,
    ::testing::Values(MalformedCase { "decimalBpm", HEADER + Row("1", "0", "120.5"), "column \"maxBPM\": \"120.5\" is not a whole number" },
        MalformedCase { "missingSpeedPerStar",
            "ID,name,author,songURL,fileVersion,storeID,price,starsToUnlock,maxBPM,tickPerTile,speedModifier,type\n",
            "lacks the column \"speedPerStar\"" },
        MalformedCase { "repeatedColumn", "ID,ID,name\n", "names the column \"ID\" twice" },
        MalformedCase { "wordForNumber", HEADER + Row("one", "0"), "column \"ID\": \"one\" is not a whole number" },
        MalformedCase { "thousandsSeparator", HEADER + Row("\"1,000\"", "0"), "is not a whole number" },
        MalformedCase { "commaDecimal", HEADER + Row("1", "0", "120", "\"1,5\""), "column \"speedModifier\": \"1,5\" is not a decimal number" },
        MalformedCase { "infiniteSpeed", HEADER + Row("1", "0", "120", "inf"), "is not a decimal number" },
        MalformedCase { "overflow", HEADER + Row("99999999999", "0"), "is not a whole number" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velto::Pellora
