// Colouring of log lines, composite formatting, number shortening and rounding.

#include "timeline/framework/Errors.h"
#include "timeline/framework/StringExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Ovo {
namespace {

// Pins the text and number helpers to literal results, with no fixture or engine, so each test
// stands alone. The formatting and currency tests also list the input that must raise FormatError
// instead of giving a partial string. The currency cases depend on the order and bounds of the
// formatter list passed with them.
TEST(StringExtensionsTest, ColorWritesTheChannelsAsEightLowerCaseHexDigits)
{
    EXPECT_EQ(String::color("Pool Initialized", Velto::Platform::Color { 0, 0, 1, 1 }), "<color=#0000ffff>Pool Initialized</color>");
    // Channels are clamped to 0..1 and scaled to 255: 0.5 becomes 128 or 80, 0.2 becomes 51 or 33,
    // 1.5 becomes ff and -1 becomes 00.
    EXPECT_EQ(String::color("x", Velto::Platform::Color { 0.5f, 0.2f, 1.5f, -1 }), "<color=#8033ff00>x</color>");
    EXPECT_EQ(String::color("x", Color32 { 18, 171, 205, 239 }), "<color=#12abcdef>x</color>");
    EXPECT_EQ(String::color("x", "ff0000ff"), "<color=#ff0000ff>x</color>");
    // The pieces are "abc", "ab", "ab" and "x" with a newline; the first argument is the text the
    // others are placed around.
    EXPECT_EQ(String::insert("b", "a", "c") + String::insertBefore("b", "a") + String::insertAfter("a", "b") + String::endline("x"), "abcababx\n");
}

TEST(StringExtensionsTest, FormatFillsNumberedItemsWithAlignmentAndEscapedBraces)
{
    EXPECT_EQ(String::format("{0} Initialized", "Pool"), "Pool Initialized");
    EXPECT_EQ(String::format("{1}-{0}-{1}", 7, 2.5), "2.5-7-2.5");
    // A positive width pads on the left and a negative one on the right, both to four characters.
    EXPECT_EQ(String::format("[{0,4}][{0,-4}]", 12), "[  12][12  ]");
    EXPECT_EQ(String::format("{{{0}}}", true), "{True}");
    // Two arguments are passed, so {2} is one past the last; the other items are malformed
    // whatever the arguments.
    for (const char* bad : { "{2}", "{", "}", "{x}", "{0,}", "{0" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(String::format(bad, 1, 2), FormatError);
    }
}

TEST(StringExtensionsTest, ToCurrencyShortensByTheFirstFittingFormatter)
{
    // By position: the bound a value must stay below, the divisor, the suffix, the fraction digits
    // and the separator. 1234 is not below 1000, so the second entry splits it into 1 and 234, cut
    // to "1.2K".
    const std::vector<CurrencyFormatter> formatters { { 1000, 1, "", 0, "" }, { 1000000, 1000, "K", 1, "." } };
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        { 999, "999" },
        { 1234, "1.2K" },
        { 12450, "12.4K" },
        { 12045, "12.4K" }, // the remainder 45 is written "45" and cut to one digit
        { 2000, "2.0K" },
        { 999.5, "1.0K" }, // rounded first, halves away from zero
        { 999.4, "999" },
        { 1000000, "1000.0K" }, // past every range: the largest formatter
        { 250000000, "250000.0K" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(String::toCurrency(test.value, formatters), test.expected);
        // Whole values must read the same through the integer overload; 999.5 and 999.4 are
        // skipped because the cast would drop their fraction.
        if (test.value == static_cast<int>(test.value)) {
            EXPECT_EQ(String::toCurrency(static_cast<std::int32_t>(test.value), formatters), test.expected);
        }
    }
}

TEST(StringExtensionsTest, ToCurrencyCutsTheFractionToItsLengthAndRefusesWhatItCannotDo)
{
    const auto shorten = [](std::int32_t length) {
        return String::toCurrency(1234567, std::vector<CurrencyFormatter> { { 1000000000, 1000000, "M", length, "," } });
    };
    // 1234567 splits into 1 and 234567. With no digits wanted the separator still stays.
    EXPECT_EQ(shorten(0), "1,M");
    EXPECT_EQ(shorten(2), "1,23M");
    // A negative length acts as one digit, and one beyond the six available digits adds no
    // padding.
    EXPECT_EQ(shorten(-3), "1,2M");
    EXPECT_EQ(shorten(12), "1,234567M");

    EXPECT_THROW(String::toCurrency(5, std::vector<CurrencyFormatter> {}), FormatError);
    EXPECT_THROW(String::toCurrency(5, std::vector<CurrencyFormatter> { { 10, 0, "", 0, "" } }), FormatError);
    EXPECT_THROW(String::toCurrency(std::nan(""), std::vector<CurrencyFormatter> { { 10, 1, "", 0, "" } }), FormatError);
}

TEST(StringExtensionsTest, RoundGoesToTheEvenNeighbourAndClampsKeepTheirRange)
{
    // Ties go to the even side, so 1.5 and 2.5 both give 2; 1e20 does not fit and stops at
    // INT32_MAX.
    const std::pair<float, std::int32_t> rounds[] = { { 0.5f, 0 }, { 1.5f, 2 }, { 2.5f, 2 }, { -2.5f, -2 }, { 2.6f, 3 }, { 1e20f, INT32_MAX } };
    for (auto [value, expected] : rounds)
        EXPECT_EQ(Int::round(value), expected) << value;
    EXPECT_EQ(Int::clamp(5, 0, 3), 3);
    EXPECT_EQ(Int::clamp(-5, 0, 3), 0);
    EXPECT_EQ(Float::clamp(0.25, 0, 1), 0.25);
    EXPECT_EQ(Float::clamp(2, 0, 1), 1);
    EXPECT_EQ(Float::distance(3, -1), 4);
}

} // namespace
} // namespace Ovo
