/*
 * Attaches a frame log to a running engine, steps three frames and reads the file back, checking
 * each line against clock readings taken before and after.
 */
#include "platform/host/FrameLog.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <fstream>
#include <sstream>

using namespace Velto::Platform;
using namespace Velto::Testing;

// One line per frame drawn, in order, stamped on the monotonic clock a benchmark script reads,
// with the frame's own work and the scene on show.
TEST_F(HarnessTest, FrameLogWritesALinePerFrameOnTheMonotonicClock)
{
    TempDir folder;
    const double before = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    FrameLog::Attach(GetEngine(), folder / "frames.log");
    // Attaching draws nothing, so the first line belongs to the next frame.
    const long long firstFrame = GetEngine().GetTime().frameCount + 1;
    Step(3);
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();

    std::ifstream in(folder / "frames.log");
    std::string line;
    double previous = before;
    int lines = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long frame = 0;
        // A line that ends before the work time leaves -1 in place, which fails the check below.
        double drawnAt = 0, workMs = -1;
        std::string scene;
        fields >> frame >> drawnAt >> workMs >> scene;
        EXPECT_EQ(frame, firstFrame + lines) << line;
        EXPECT_GE(drawnAt, previous) << line;
        EXPECT_LE(drawnAt, after) << line;
        EXPECT_GE(workMs, 0) << line;
        // Seconds become milliseconds here: one frame's work can't exceed the time the whole test
        // took.
        EXPECT_LE(workMs, 1000 * (after - before)) << line;
        EXPECT_EQ(scene, GetEngine().ActiveSceneName()) << line;
        previous = drawnAt;
        ++lines;
    }
    // An empty or missing file would skip the loop and all its checks; this count catches that.
    EXPECT_EQ(lines, 3);
}
