// The real executable as a player starts it, in real processes: a second copy on the same data
// folder, the command line against the environment, a song file that makes no tiles.

#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Resources.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Velto::Platform::DataFolderLock;
using Velto::Testing::ChildProcess;

// The arguments the tests here share: no window, the assets of the build, and a data folder of the
// test's own. A test's further arguments go at the end.
std::vector<std::string> GameArguments(const fs::path& dataFolder, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments { "--headless", "--assets", PELLORA_ASSETS_DIR, "--data-dir", dataFolder.string() };
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Whether some process holds an flock on the file, read from /proc/locks so that looking never
// takes the lock itself.
bool SomeoneHoldsTheLock(const fs::path& file)
{
    // A file that is not there yet counts as not locked, so a test can poll from before the game
    // has created it.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    // A line of /proc/locks names the file as major:minor:inode followed by a space. With the
    // colon and the space around it, inode 42 matches neither 421 nor 142.
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    return false;
}

// The first copy gets no --frames, so it keeps running and holds the lock while the second one
// tries to start.
TEST(GameProcessTest, ASecondCopyOnTheSameDataFolderIsRefusedAndTouchesNothing)
{
    Velto::Testing::TempDir temp;
    const fs::path data = temp / "data";
    ChildProcess first(PELLORA_EXECUTABLE, GameArguments(data));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!SomeoneHoldsTheLock(data / DataFolderLock::FILE_NAME) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop above also ends when its 30 seconds run out, so the lock is checked once more
    // before the test relies on it.
    ASSERT_TRUE(SomeoneHoldsTheLock(data / DataFolderLock::FILE_NAME)) << first.Output();
    // The first copy in the middle of a write, as its start-up sweep must never see it from another.
    const fs::path halfWritten = Velto::Platform::TemporaryPathFor(data / "sne635");
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the second copy starts.
    std::ofstream(halfWritten) << "half";

    // Five frames make the second copy end by itself if it is wrongly let in, and the exit code
    // then tells the two cases apart.
    ChildProcess second(PELLORA_EXECUTABLE, GameArguments(data, { "--frames", "5" }));
    EXPECT_EQ(second.WaitForExit(30), 1);
    // The process can be gone before its last output has been read, so the message gets a moment
    // to arrive.
    second.WaitForOutput(std::regex("already running"), 1);
    EXPECT_NE(second.Output().find("Pellora is already running with the data folder " + data.string()), std::string::npos) << second.Output();
    EXPECT_TRUE(fs::exists(halfWritten));
    // With no time to wait, -1 means that the process has not ended.
    EXPECT_EQ(first.WaitForExit(0), -1) << "the first copy is still running";
}

TEST(GameProcessTest, TheCommandLinesDataFolderWinsOverTheEnvironments)
{
    Velto::Testing::TempDir temp;
    // The environment names a different folder, and the checks below want the chosen one in use
    // and the other not even created.
    ChildProcess game(PELLORA_EXECUTABLE, GameArguments(temp / "chosen", { "--frames", "3" }),
        { "PELLORA_DATA_DIR=" + (temp / "from-environment").string() });
    EXPECT_EQ(game.WaitForExit(60), 0) << game.Output();
    EXPECT_TRUE(fs::exists(temp / "chosen" / DataFolderLock::FILE_NAME));
    EXPECT_FALSE(fs::exists(temp / "from-environment"));
}

TEST(GameProcessTest, PlayRefusesAFileThatMakesNoTiles)
{
    Velto::Testing::TempDir temp;
    Velto::Testing::SmfBuilder chordWall(480);
    chordWall.AddTrack().Note(0, 480, 48);
    // Four notes starting on the same tick are a chord too wide to become tiles; the track before
    // holds only a single low note.
    chordWall.AddTrack().Note(0, 480, 60).Note(0, 480, 64).Note(0, 480, 67).Note(0, 480, 72);
    const auto bytes = chordWall.Build();
    std::ofstream(temp / "wall.mid", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // The 600 frames only bound the run should the file be accepted. A refusal ends with code 2,
    // unlike the 1 of a second copy.
    ChildProcess game(PELLORA_EXECUTABLE,
        GameArguments(temp / "data", { "--play", (temp / "wall.mid").string(), "--tick-per-tile", "480", "--frames", "600" }));
    EXPECT_EQ(game.WaitForExit(30), 2);
    game.WaitForOutput(std::regex("makes no tiles"), 1);
    EXPECT_NE(game.Output().find("makes no tiles with 480 ticks per tile"), std::string::npos) << game.Output();
}

TEST(GameProcessTest, SongHostTakesAWebServerAndRefusesAnythingElse)
{
    Velto::Testing::TempDir temp;
    ChildProcess good(PELLORA_EXECUTABLE, GameArguments(temp / "good", { "--song-host", "https://songs.example.org:8443", "--frames", "3" }));
    EXPECT_EQ(good.WaitForExit(60), 0) << good.Output();

    // This address lacks the scheme and has a path after the host, while the accepted one above is
    // a scheme, a host and a port.
    ChildProcess bad(PELLORA_EXECUTABLE, GameArguments(temp / "bad", { "--song-host", "songs.example.org/pellora", "--frames", "3" }));
    EXPECT_EQ(bad.WaitForExit(30), 2);
    bad.WaitForOutput(std::regex("Usage"), 1);
    EXPECT_NE(bad.Output().find("pellora: --song-host: a song host is an http:// or https:// address"), std::string::npos) << bad.Output();
}

} // namespace
