#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Velto::Platform;

TEST(Log, CaptureSeesLevelsAndStopsWhenGone)
{
    {
        LogCapture capture;
        Log::Info("hello world");
        Log::Error("it broke");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "hello"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "broke"));
        EXPECT_FALSE(capture.Contains(LogLevel::Warning, "broke"));
        EXPECT_EQ(capture.Count("o"), 2);
    }
    LogCapture later;
    Log::Warning("after");
    EXPECT_EQ(later.Lines().size(), 1u);
}

// The engine's rich-text tags are for its own console: a terminal gets their colour (and bold
// or italic) as ANSI escapes, a file or a pipe the text alone, and never the tags.
TEST(Log, RichTextTagsBecomeTerminalColoursOrNothing)
{
    const struct {
        const char* logged;
        const char* plain;
        const char* terminal;
    } cases[] = {
        { "<color=#0000ffff>Monetization Initialized</color>", "Monetization Initialized", "\x1b[38;2;0;0;255mMonetization Initialized\x1b[39m" },
        { "Load <color=#12ABcd>a</color> to b", "Load a to b", "Load \x1b[38;2;18;171;205ma\x1b[39m to b" },
        // A colour inside another gives the outer one back when it ends.
        { "<color=#ff0000ff>x<color=#00ff00ff>y</color>z</color>", "xyz", "\x1b[38;2;255;0;0mx\x1b[38;2;0;255;0my\x1b[38;2;255;0;0mz\x1b[39m" },
        { "<b>bold</b> and <i>slanted</i> <size=20>big</size>", "bold and slanted big", "\x1b[1mbold\x1b[22m and \x1b[3mslanted\x1b[23m big" },
        // A colour by name or one that cannot be read still loses its tag.
        { "<color=red>SHOW</color>", "SHOW", "SHOW" },
        // Text that merely looks like a tag stays as it is.
        { "a <b c> 1 < 2 </colour> <color", "a <b c> 1 < 2 </colour> <color", "a <b c> 1 < 2 </colour> <color" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(ConsoleText(c.logged, ConsoleStyle::Plain), c.plain);
        EXPECT_EQ(ConsoleText(c.logged, ConsoleStyle::Ansi), c.terminal);
    }
}

TEST(Log, SinksStillSeeTheGamesOwnText)
{
    LogCapture capture;
    Log::Info("<color=#0000ffff>Pool Initialized</color>");
    EXPECT_TRUE(capture.Contains("<color=#0000ffff>Pool Initialized</color>"));
}
