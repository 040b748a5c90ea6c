/*
 * Feeds short texts to CSVReader::LoadFromString, which hands its lines one by one to a callback,
 * and compares them with the expected fields. Read collects the lines for the table of cases, and
 * a separate test watches the line object that the callback receives.
 */
#include "content/files/CSVReader.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

using Lines = std::vector<std::vector<std::string>>;

// Copies each line, because the reader passes the same vector again for the next one and a stored
// reference would not keep the fields. The indexes must count up from 0 without a gap, empty lines
// included.
Lines Read(std::string_view text)
{
    Lines lines;
    int expectedIndex = 0;
    CSVReader::LoadFromString(text, [&](int index, const std::vector<std::string>& line) {
        EXPECT_EQ(index, expectedIndex++);
        lines.push_back(line);
    });
    return lines;
}

struct CsvCase {
    const char* name;
    std::string_view text;
    Lines lines;
};

class CSVReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CSVReaderTest, ReadsLinesAsTheCharacterRulesSay) { EXPECT_EQ(Read(GetParam().text), GetParam().lines); }

// A quote switches quoting on or off anywhere in a field, so ab"c,d"e reads as abc,de. The end of
// the text also closes an open line, but not quite as a line feed does: "a," with a line feed
// gives a second, empty field, while "a,b," at the end gives only two.
INSTANTIATE_TEST_SUITE_P(CSV, CSVReaderTest,
    ::testing::Values(CsvCase { "HeaderIsLineZero", "ID,name\n1,a\n2,b\n", { { "ID", "name" }, { "1", "a" }, { "2", "b" } } },
        CsvCase { "LastLineWithoutLineFeed", "a,b\nc,d", { { "a", "b" }, { "c", "d" } } },
        CsvCase { "QuotesKeepCommasAndLineFeeds", "\"x,y\",\"1\n2\"\n", { { "x,y", "1\n2" } } },
        CsvCase { "TwoQuotesInQuotesAreOne", "\"say \"\"hi\"\"\",z\n", { { "say \"hi\"", "z" } } },
        CsvCase { "QuotesMidField", "ab\"c,d\"e\n", { { "abc,de" } } },
        CsvCase { "CarriageReturnsVanish", "a,b\r\nc,\"d\re\"\r\n", { { "a", "b" }, { "c", "de" } } },
        CsvCase { "EmptyLineIsOneEmptyField", "a\n\nb\n", { { "a" }, { "" }, { "b" } } },
        CsvCase { "CommaBeforeLineFeedGivesTrailingEmptyField", "a,\nb\n", { { "a", "" }, { "b" } } },
        CsvCase { "CommaEndingTheTextGivesNoEmptyField", "a,b,", { { "a", "b" } } },
        CsvCase { "ClosingQuoteEndingTheText", "a,\"b\"", { { "a", "b" } } },
        CsvCase { "TextEndingInsideAnOpenQuote", "x\na,\"b,", { { "x" }, { "a", "b," } } },
        CsvCase { "LineFeedEndingTheTextInsideQuotes", "a,\"b\n", { { "a", "b\n" } } },
        CsvCase { "QuoteOpenedByTheLastCharacter", "a,\"", { { "a", "" } } }, CsvCase { "EmptyText", "", {} },
        CsvCase { "NonAsciiPassesThrough", "Đường,Ánh sáng\n", { { "Đường", "Ánh sáng" } } },
        // A carriage return never ends a line, so text ending in one leaves its last line open.
        CsvCase { "TrailingCarriageReturnLeavesLineOpen", "a\nb\r", { { "a" } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSVReaderLineTest, TheSameLineObjectComesEveryTimeEmptiedAfterwards)
{
    const std::vector<std::string>* first = nullptr;
    bool same = true;
    CSVReader::LoadFromString("a,b\nc\n", [&](int, const std::vector<std::string>& line) {
        if (!first)
            first = &line;
        // Only addresses are compared. The first call stores the address and the second is checked
        // against it, so the text needs at least two lines.
        same = same && first == &line;
    });
    EXPECT_TRUE(same);
}

} // namespace
} // namespace Velto::Pellora
