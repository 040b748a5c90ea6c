// Whatever sits where the game expects a file, reading it answers with the bytes or a reason and
// never throws; JSON text nested deeper than the limit is refused before it is parsed.

#include "platform/core/FileRead.h"
#include "platform/core/JsonDepth.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/stat.h>

namespace Velto::Testing {
namespace {

using namespace Platform;

TEST(FileReadTest, AFolderAPipeOrNothingAtThePathIsAReasonNotAThrow)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "preferences.json");
    // A plain open of a pipe for reading blocks until a writer comes, and none comes here, so a
    // reader that did not check the kind of file first would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    {
        // The length is given because the text holds a zero byte, at which a C string would end
        // after four characters. The unnamed stream is closed at the end of the statement, so the
        // bytes are on disk before they are read.
        std::ofstream(dir / "song.mid", std::ios::binary) << std::string("MThd\0\x01", 6);
    }
    std::filesystem::create_symlink(dir / "song.mid", dir / "link.mid");

    struct Case {
        const char* name;
        const char* reason; // empty when the file reads
    };
    for (const Case& c : { Case { "preferences.json", "not a file" }, Case { "pipe", "not a file" }, Case { "missing", "no such file" },
             Case { "song.mid", "" }, Case { "link.mid", "" } }) {
        SCOPED_TRACE(c.name);
        std::string reason;
        const auto text = ReadWholeFile(dir / c.name, &reason);
        const auto bytes = ReadWholeFileBytes(dir / c.name);
        EXPECT_EQ(text.has_value(), *c.reason == '\0');
        EXPECT_EQ(bytes.has_value(), *c.reason == '\0');
        // A successful read must leave the reason empty, which the empty text in the table also
        // checks.
        EXPECT_EQ(reason, c.reason);
        if (text) {
            EXPECT_EQ(*text, std::string("MThd\0\x01", 6));
            EXPECT_EQ(bytes->size(), 6u);
        }
    }
    EXPECT_FALSE(IsRegularFile(dir / "preferences.json"));
    EXPECT_TRUE(IsRegularFile(dir / "link.mid"));
}

TEST(FileReadTest, ADamagedFileIsKeptUnderTheFirstFreeName)
{
    TempDir dir;
    {
        std::ofstream(dir / "preferences.json") << "first";
    }
    {
        std::ofstream(dir / "preferences.json.damaged-1") << "older";
    }
    // The name ending in 1 is taken, so the file moves to 2 and the older copy keeps its content.
    // With no file to keep, the answer is an empty path.
    EXPECT_EQ(KeepAsDamaged(dir / "preferences.json"), dir / "preferences.json.damaged-2");
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json"));
    EXPECT_EQ(ReadWholeFile(dir / "preferences.json.damaged-1"), "older");
    EXPECT_EQ(KeepAsDamaged(dir / "missing"), std::filesystem::path());
}

TEST(JsonDepthTest, NestingIsCountedOutsideStringsOnly)
{
    const std::string atLimit = std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']');
    // One more pair of brackets around the deepest text allowed goes over the limit by exactly
    // one.
    const std::string overLimit = "[" + atLimit + "]";
    struct Case {
        std::string text;
        bool within;
    };
    // In the third row the brackets stand inside strings, and the escaped quote does not end its
    // string, so the real depth is 1. Closing brackets without an opening one do not count as
    // depth either.
    for (const Case& c : { Case { atLimit, true }, Case { overLimit, false }, Case { R"({"a": "[[[[[[[[", "b": "\"{{{{"})", true },
             Case { std::string(100000, '{'), false }, Case { "not json ]]]]", true } }) {
        SCOPED_TRACE(c.text.substr(0, 30));
        EXPECT_EQ(JsonDepthWithin(c.text), c.within);
        // The last row passes the depth check but is still discarded, because the parser itself
        // cannot read it.
        EXPECT_EQ(ParseJsonOrDiscarded<nlohmann::json>(c.text).is_discarded(), !c.within || c.text.starts_with("not"));
    }
}

} // namespace
} // namespace Velto::Testing
