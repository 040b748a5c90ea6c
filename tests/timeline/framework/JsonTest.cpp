// The JSON form of records: what is written, and what reading takes and refuses.

#include "tests/platform/core/JsonFloatCases.h"
#include "timeline/framework/Json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Ovo {
namespace {

// A grade is stored as its number, so Perfect appears in the text as 2. Changing these values
// changes the expected JSON.
enum class Grade : std::int32_t { Miss = 0, Good = 1, Perfect = 2 };

struct Hit {
    Grade grade { Grade::Miss };
    float at { 0 };
    OVO_FIELDS(grade, at)
};

struct Song {
    std::string name;
    std::vector<Hit> hits;
    Velto::Platform::Vec2 offset;
    bool done { false };
    // The default is not zero, so that a field left alone by reading can be told from one reset to
    // 0.
    std::int32_t plays { 7 };
    OVO_FIELDS(name, hits, offset, done, plays)
};

TEST(JsonTest, ARecordIsWrittenCompactInFieldOrderWithShortFloats)
{
    Song song;
    song.name = "ことり";
    // The first float must come out as 0.1, without the extra digits it has as a double, and the
    // whole number as 2.0, with its decimal point.
    song.hits = { { Grade::Perfect, 0.1f }, { Grade::Good, 2 } };
    song.offset = { -1.5f, 0 };
    EXPECT_EQ(JsonText(song),
        R"({"name":"ことり","hits":[{"grade":2,"at":0.1},{"grade":1,"at":2.0}],"offset":{"x":-1.5,"y":0.0},"done":false,"plays":7})");
}

TEST(JsonTest, ReadingKeepsDefaultsForMissingFieldsAndRefusesValuesOfTheWrongKind)
{
    Song song;
    ReadJsonText(R"({"hits":[{"grade":1}],"extra":[1,2],"done":true})", song);
    ASSERT_EQ(song.hits.size(), 1u);
    EXPECT_EQ(song.hits[0].grade, Grade::Good);
    EXPECT_TRUE(song.done);
    EXPECT_EQ(song.plays, 7);

    // Numbers beyond a field's range are refused, never converted (that would be undefined).
    for (const char* bad : { "", "[]", R"({"hits":{}})", R"({"plays":"many"})", R"({"offset":[1,2]})", R"({"name":"x")", R"({"plays":1e40})",
             R"({"plays":-3e9})", R"({"plays":4294967296})", R"({"hits":[{"grade":1e300}]})" }) {
        SCOPED_TRACE(bad);
        Song other;
        EXPECT_ANY_THROW(ReadJsonText(bad, other));
    }
}

// A float field and a vector's channel read back bit for bit; a stored null or a number beyond a
// float's range refuses the record (and so the store keeps the file aside as damaged).
TEST(JsonTest, FloatsReadBackBitForBitAndNullIsRefused)
{
    for (const Velto::Testing::JsonFloatCase& test : Velto::Testing::JSON_FLOAT_CASES) {
        SCOPED_TRACE(test.name);
        Song song;
        if (test.refusedText) {
            EXPECT_ANY_THROW(ReadJsonText(std::string(R"({"hits":[{"at":)") + test.refusedText + "}]}", song));
            EXPECT_ANY_THROW(ReadJsonText(std::string(R"({"offset":{"x":)") + test.refusedText + "}}", song));
            continue;
        }
        Song written;
        written.hits = { { Grade::Good, test.value } };
        written.offset = { test.value, -test.value };
        ReadJsonText(JsonText(written), song);
        ASSERT_EQ(song.hits.size(), 1u);
        for (float back : { song.hits[0].at, song.offset.x, -song.offset.y })
            EXPECT_EQ(std::memcmp(&back, &test.value, sizeof back), 0) << back;
    }
}

struct Take {
    double at { 0 };
    std::vector<double> taps;
    OVO_FIELDS(at, taps)
};

// A double field, and a list of them, read back bit for bit; an infinity or NaN is written as
// null, and a stored null refuses the record rather than reading as NaN.
TEST(JsonTest, DoublesReadBackBitForBitAndNullIsRefused)
{
    for (const Velto::Testing::JsonDoubleCase& test : Velto::Testing::JSON_DOUBLE_CASES) {
        SCOPED_TRACE(test.name);
        Take take;
        if (test.refusedText) {
            EXPECT_ANY_THROW(ReadJsonText(std::string(R"({"at":)") + test.refusedText + "}", take));
            EXPECT_ANY_THROW(ReadJsonText(std::string(R"({"taps":[1,)") + test.refusedText + "]}", take));
            continue;
        }
        Take written;
        written.at = test.value;
        written.taps = { -test.value };
        ReadJsonText(JsonText(written), take);
        ASSERT_EQ(take.taps.size(), 1u);
        for (double back : { take.at, -take.taps[0] })
            EXPECT_EQ(std::memcmp(&back, &test.value, sizeof back), 0) << back;
    }
    Take endless;
    endless.at = std::numeric_limits<double>::infinity();
    endless.taps = { std::numeric_limits<double>::quiet_NaN() };
    EXPECT_EQ(JsonText(endless), R"({"at":null,"taps":[null]})");
}

} // namespace
} // namespace Ovo
