// Line breaking by the rules of Japanese and Korean typesetting, measured with a font whose
// every character is ten units wide: no line starts with closing punctuation or a small kana,
// none ends with an opening bracket, Korean and Latin text break at spaces.

#include "platform/render/LineBreaks.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Velto::Platform;

int TenEach(std::string_view piece)
{
    int characters = 0;
    for (const char byte : piece)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++characters;
    return 10 * characters;
}

struct BreakCase {
    const char* what;
    const char* text;
    int width;
    const char* lines;
};

class LineBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaksTest, BreaksWhereTheLanguageAllows)
{
    const BreakCase c = GetParam();
    EXPECT_EQ(LineBreaks::BreakLines(c.text, c.width, TenEach), c.lines) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreaksTest,
    ::testing::Values(BreakCase { "a full stop comes with the character before it", "あいうえお。", 50, "あいうえ\nお。" },
        BreakCase { "a comma and a closing bracket never start a line", "曲を「選ぶ」、次へ", 50, "曲を「選\nぶ」、次へ" },
        BreakCase { "nor a small kana or the long-vowel mark", "タップスタート", 20, "タッ\nプス\nター\nト" },
        BreakCase { "an opening bracket goes down with what it opens", "ああああ「曲」", 50, "ああああ\n「曲」" },
        BreakCase { "Korean breaks between words", "별을 모아 새 곡을 여세요.", 60, "별을 모아\n새 곡을\n여세요." },
        BreakCase { "Latin text breaks at spaces", "Tap the tiles", 70, "Tap the\ntiles" },
        BreakCase { "a line break of the text is kept", "あい\nうえ", 100, "あい\nうえ" },
        BreakCase { "a word longer than the line is left whole", "Supercalifragilistic", 50, "Supercalifragilistic" }),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(LineBreaksNeed, OnlyTextOfTheseScriptsIsBrokenHere)
{
    EXPECT_TRUE(LineBreaks::NeedsOwnBreaking("Tip: 長押し"));
    EXPECT_TRUE(LineBreaks::NeedsOwnBreaking("곡을"));
    EXPECT_FALSE(LineBreaks::NeedsOwnBreaking("Смотреть: +5 алмазов"));
    EXPECT_FALSE(LineBreaks::NeedsOwnBreaking("Tap the tiles"));
}

} // namespace
} // namespace Velto::Testing
