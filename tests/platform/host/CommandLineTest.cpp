/*
 * Checks the parser by its results alone: each test hands ParseCommandLine a list of arguments and
 * reads the error text and the options it gives back, with no window or engine started. An empty
 * error means the whole list was accepted. The bad lists are rows of a table, each run as a test
 * of its own and compared with the full wording of its message, so a reworded message needs its
 * row changed too.
 */
#include "platform/host/CommandLine.h"

#include <gtest/gtest.h>

using namespace Velto::Platform;

TEST(CommandLine, DefaultsToAPortraitWindow)
{
    // The list starts at the first option, without the program's name.
    CommandLine parsed = ParseCommandLine({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.width, 540);
    EXPECT_EQ(parsed.options.height, 960);
    EXPECT_EQ(parsed.options.assets, "assets");
    EXPECT_TRUE(parsed.options.dataDir.empty());
}

TEST(CommandLine, ReadsEveryOption)
{
    CommandLine parsed = ParseCommandLine({ "--headless", "--window", "720x1280", "--fullscreen", "--data-dir", "/tmp/d", "--assets", "/opt/a",
        "--frames", "30", "--screenshot", "shot.png", "--ui-trace", "ui.jsonl", "--frame-log", "frames.log" });
    // Stops here when the list is refused, printing the parser's own message instead of a row of
    // option mismatches.
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const ApplicationOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assets, "/opt/a");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.uiTrace, "ui.jsonl");
    EXPECT_EQ(o.frameLog, "frames.log");
}

struct BadArguments {
    std::vector<std::string> arguments;
    const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CommandLineErrors, AreReportedNotGuessed)
{
    CommandLine parsed = ParseCommandLine(GetParam().arguments);
    // Compares the whole text, offending value included, so each message has to quote what was
    // typed.
    EXPECT_EQ(parsed.error, GetParam().error);
    // A bad size leaves the default rather than half of the bad one.
    EXPECT_EQ(parsed.options.width, 540);
}

// A missing value and an empty one are told apart: "--data-dir" at the end of the list needs a
// value, while "--data-dir" followed by "" wants a folder. For sizes, "0x960", "-5x10" and
// "99999x10" have the right shape and are refused for their range.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineErrors,
    ::testing::Values(BadArguments { { "--window" }, "--window needs a value" },
        BadArguments { { "--window", "540" }, "--window wants WIDTHxHEIGHT, such as 540x960, not '540'" },
        BadArguments { { "--window", "0x960" }, "--window wants WIDTHxHEIGHT, such as 540x960, not '0x960'" },
        BadArguments { { "--window", "-5x10" }, "--window wants WIDTHxHEIGHT, such as 540x960, not '-5x10'" },
        BadArguments { { "--window", "540x960px" }, "--window wants WIDTHxHEIGHT, such as 540x960, not '540x960px'" },
        BadArguments { { "--window", "99999x10" }, "--window wants WIDTHxHEIGHT, such as 540x960, not '99999x10'" },
        BadArguments { { "--frames", "ten" }, "--frames wants a positive number, not 'ten'" },
        BadArguments { { "--data-dir" }, "--data-dir needs a value" },
        BadArguments { { "--data-dir", "" }, "--data-dir wants a folder, not an empty path" },
        BadArguments { { "--ui-trace" }, "--ui-trace needs a value" }, BadArguments { { "--windowed" }, "unknown argument '--windowed'" }));
