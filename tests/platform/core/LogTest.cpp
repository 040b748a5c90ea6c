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
