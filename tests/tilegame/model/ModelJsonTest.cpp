/*
 * Pins down the JSON form of the tile game's song records: key names and their order, enumerations
 * as numbers, floats that survive text bit for bit, and which input is refused. SomeNote and
 * SomeTiles build filled-in records that the tests turn into Json, dump to text where the text
 * matters, parse and convert back. The refusal tests start from hand-written JSON instead and tell
 * the failures apart by exception type. Each test builds its own records, so they can run in any
 * order.
 */
#include "tests/platform/core/JsonFloatCases.h"
#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/SongTileData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Velto::Pellora {
namespace {

// Collects keys in the order the Json object iterates them. The expected lists are not
// alphabetical, so a Json type that sorts its keys would fail the order test.
std::vector<std::string> Keys(const Json& json)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    return keys;
}

// Filled by position, so reordering NoteData's fields changes what these values mean. For i = 2:
// timeAppear 0.2, nodeID 62, tickAppear 192.
NoteData SomeNote(int i) { return { 0.1f * static_cast<float>(i), 60 + i, 0.3f, 48, 96 * i, 64.0f / 127.0f }; }

SongTileData SomeTiles()
{
    SongTileData tiles;
    // Also positional, in the key order the first test expects: version 3, pricePrimary 120,
    // starsToUnlock 15. The accented names take non-ASCII text through the round trip.
    tiles.songDataModel = { 7, "Đường xa", "Ánh", "http://songs.example/7.mid", "song7", 3, 120, 15, 140.0f, 96, 1.1f,
        std::vector<float> { 1.0f, 1.1f, 1.25f }, SongItemType::Hot };
    TileData tile;
    tile.notes = { SomeNote(1), SomeNote(2) };
    tile.type = TileType::LongNote;
    tile.subType = TileType::Dual;
    tile.soundDelay = 0.15f;
    tile.startTime = 12.345678f;
    tile.startTimeInTicks = 4608;
    tile.durationInTicks = 97;
    tile.duration = 0.30000001f;
    tile.score = 2;
    // The second tile stays at its defaults, so an empty note list has to read back equal too.
    tiles.titledata = { tile, TileData {} };
    tiles.BPM = 120;
    tiles.tickPerQuarterNote = 480;
    tiles.denominator = 3;
    return tiles;
}

TEST(ModelJsonTest, KeysAreTheFieldNamesInDeclarationOrder)
{
    SongTileData tiles = SomeTiles();
    Json json = tiles;
    EXPECT_EQ(Keys(json), (std::vector<std::string> { "songDataModel", "titledata", "BPM", "tickPerQuarterNote", "denominator" }));
    EXPECT_EQ(Keys(json["songDataModel"]),
        (std::vector<std::string> { "ID", "name", "author", "songURL", "storeID", "version", "pricePrimary", "starsToUnlock", "maxBPM", "tickPerTile",
            "speedModifier", "speedPerStar", "type" }));
    EXPECT_EQ(Keys(json["titledata"][0]),
        (std::vector<std::string> { "notes", "type", "subType", "soundDelay", "startTime", "startTimeInTicks", "durationInTicks", "duration",
            "score" }));
    EXPECT_EQ(Keys(json["titledata"][0]["notes"][0]),
        (std::vector<std::string> { "timeAppear", "nodeID", "duration", "durationInTick", "tickAppear", "volume" }));
    Json level = LevelDataModel {};
    EXPECT_EQ(Keys(level), (std::vector<std::string> { "songData", "playbackData", "noteData", "BPM", "tickPerQuarterNote", "denominator" }));
}

TEST(ModelJsonTest, EnumerationsAreNumbersAndAbsentSpeedTableIsNull)
{
    SongTileData tiles = SomeTiles();
    tiles.songDataModel.speedPerStar.reset();
    Json json = tiles;
    // Renumbering an enumerator would change the meaning of records already written, so the
    // numbers are spelled out: Hot is 1, LongNote 7, Dual 9.
    EXPECT_EQ(json["songDataModel"]["type"], 1);
    EXPECT_EQ(json["titledata"][0]["type"], 7);
    EXPECT_EQ(json["titledata"][0]["subType"], 9);
    EXPECT_TRUE(json["songDataModel"]["speedPerStar"].is_null());
    EXPECT_FALSE(json.get<SongTileData>().songDataModel.speedPerStar.has_value());
}

TEST(ModelJsonTest, RecordsReadBackEqualThroughText)
{
    SongTileData tiles = SomeTiles();
    std::string text = Json(tiles).dump();
    EXPECT_EQ(Json::parse(text).get<SongTileData>(), tiles);
    // Widened to double, 0.15f would print as 0.15000000596046448. The comma closes the match, so
    // extra digits fail it.
    EXPECT_NE(text.find("\"soundDelay\":0.15,"), std::string::npos) << text; // shortest digits, not the double's

    // The two note lists differ in length and content, so swapping playbackData and noteData would
    // show.
    LevelDataModel level { tiles.songDataModel, { SomeNote(1) }, { SomeNote(2), SomeNote(3) }, 96, 480, 2 };
    EXPECT_EQ(Json::parse(Json(level).dump()).get<LevelDataModel>(), level);
}

TEST(ModelJsonTest, EveryKindOfFloatReadsBackBitForBit)
{
    // 7.038531e-26 is one of the rare floats whose shortest text, read as a double, rounds to a
    // neighbouring float.
    const float values[] = { 0.1f, 1.0f / 3.0f, 7.038531e-26f, -7.038531e-26f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), std::numeric_limits<float>::min(), -0.0f, 16777217.0f, 12345.678f };
    for (float value : values) {
        NoteData note;
        note.timeAppear = value;
        float back = Json::parse(Json(note).dump()).get<NoteData>().timeAppear;
        // Compares bytes because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
}

// The float form shared with the timeline game: a round trip bit for bit, and a stored null or a
// number beyond a float's range refusing the record.
TEST(ModelJsonTest, FloatsReadBackBitForBitAndNullIsRefused)
{
    for (const Testing::JsonFloatCase& test : Testing::JSON_FLOAT_CASES) {
        SCOPED_TRACE(test.name);
        if (test.refusedText) {
            // The text is spliced in unquoted as the member's value. The throw may come from
            // parsing or from the conversion, so no type is asked for.
            EXPECT_ANY_THROW(Json::parse(std::string(R"({"timeAppear":)") + test.refusedText + "}").get<NoteData>());
            continue;
        }
        NoteData note;
        note.timeAppear = test.value;
        float back = Json::parse(Json(note).dump()).get<NoteData>().timeAppear;
        EXPECT_EQ(std::memcmp(&back, &test.value, sizeof back), 0) << back;
    }
}

TEST(ModelJsonTest, MissingMembersKeepDefaultsAndWrongShapesAreRefused)
{
    auto note = Json::parse(R"({"nodeID": 61})").get<NoteData>();
    EXPECT_EQ(note.nodeID, 61);
    EXPECT_EQ(note.durationInTick, 0);
    EXPECT_THROW(Json::parse(R"({"nodeID": "sixty"})").get<NoteData>(), Json::type_error);
    // A record that is not a JSON object gives std::invalid_argument, also when nested as in the
    // next line; a member of the wrong type gives Json::type_error. Neither derives from the
    // other, so a handler for one does not catch the other.
    EXPECT_THROW(Json::parse("[1, 2]").get<SongTileData>(), std::invalid_argument);
    EXPECT_THROW(Json::parse(R"({"titledata": [3]})").get<SongTileData>(), std::invalid_argument);
    EXPECT_THROW(Json::parse(R"({"songDataModel": {"speedPerStar": 4}})").get<SongTileData>(), Json::type_error);
}

// A number that does not fit its field refuses the whole record as damaged; converting it would
// be undefined behaviour. Numbers that fit, in any JSON form, still read.
TEST(ModelJsonTest, NumbersThatDoNotFitTheirFieldRefuseTheRecord)
{
    // All of these parse as JSON, so the throw comes from the conversion. 2147483648 is one past
    // the int maximum, 10000000000000000000 exceeds a signed 64-bit integer, and 1e300 fits a
    // double but not a float.
    for (const char* damaged : {
             R"({"tickPerQuarterNote": 9e+20})",
             R"({"tickPerQuarterNote": 2147483648})",
             R"({"denominator": -1e300})",
             R"({"songDataModel": {"version": 10000000000000000000}})",
             R"({"titledata": [{"durationInTicks": 3e9}]})",
             R"({"titledata": [{"type": 1e10}]})",
             R"({"titledata": [{"notes": [{"timeAppear": 1e300}]}]})",
         }) {
        SCOPED_TRACE(damaged);
        EXPECT_THROW(Json::parse(damaged).get<SongTileData>(), std::out_of_range);
    }
    // As a double, 3.4028235e38 lies slightly above the largest float yet rounds to it, so a plain
    // "greater than max" check would wrongly refuse it. 5.0 shows that a whole number in floating
    // form is accepted for an int.
    const auto fits = Json::parse(R"({"tickPerQuarterNote": 2147483647, "denominator": -2147483648,
        "songDataModel": {"version": 5.0}, "titledata": [{"notes": [{"timeAppear": 3.4028235e38}]}]})")
                          .get<SongTileData>();
    EXPECT_EQ(fits.tickPerQuarterNote, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(fits.denominator, -2147483647 - 1);
    EXPECT_EQ(fits.songDataModel.version, 5);
    EXPECT_EQ(fits.titledata.at(0).notes.at(0).timeAppear, std::numeric_limits<float>::max());
}

} // namespace
} // namespace Velto::Pellora
