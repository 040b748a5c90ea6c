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

// What a damaged file held reaches the log as text: bytes that are not are shown by value.
TEST(Log, BytesThatAreNotTextAreWrittenEscaped)
{
    struct Case {
        std::string raw;
        std::string logged;
    };
    for (const Case& c : { Case { "Việt 日本 🎹\tok\n", "Việt 日本 🎹\tok\n" }, Case { "last read: '\xff\xfe'", "last read: '\\xff\\xfe'" },
             Case { "bell\x07 del\x7f esc\x1b", "bell\\x07 del\\x7f esc\\x1b" }, Case { "cut \xe6\x97", "cut \\xe6\\x97" },
             Case { "overlong \xc0\xaf surrogate \xed\xa0\x80", "overlong \\xc0\\xaf surrogate \\xed\\xa0\\x80" } }) {
        LogCapture capture;
        Log::Warning(c.raw);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, c.logged);
    }
}
