// A record file survives its writer being killed at any moment: a child process saves the
// key-value store in a loop and is killed at random instants; after each kill the next start
// must read the file in full (nothing kept aside as damaged) and never find an older record.

#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/File.h"
#include "timeline/framework/PlayerPrefs.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Ovo {
namespace {

class RecordCrashTest : public Testing::FrameworkTest {};

TEST_F(RecordCrashTest, AKilledSaveLeavesTheOldRecordOrTheNewOneNeverHalfOfOne)
{
    WriteAsset("Device", R"({"logType":["Error"]})");
    // A record of some size, so that a save takes long enough to be interrupted inside.
    for (int i = 0; i < 3000; ++i)
        PlayerPrefs::SetString("a_long_key_of_the_store_" + std::to_string(i), "a value long enough to weigh " + std::to_string(i));
    ASSERT_TRUE(PlayerPrefs::Save());

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(100, 30000);
    int previousSaves = 0;
    int killedWhileSaving = 0;
    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves as fast as it can, for a few seconds at most if nobody kills it,
            // and tells the parent once its first save is done.
            close(started[0]);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (bool told = false; std::chrono::steady_clock::now() < deadline;) {
                PlayerPrefs::SetInt("saves", PlayerPrefs::GetInt("saves", 0) + 1);
                PlayerPrefs::Save();
                if (!told)
                    told = write(started[1], "s", 1) == 1;
            }
            _exit(0);
        }
        close(started[1]);
        pollfd ready { started[0], POLLIN, 0 };
        const bool childSaved = poll(&ready, 1, 10000) == 1;
        close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(childSaved) << "round " << round << ": the child never saved";
        killedWhileSaving += WIFSIGNALED(status) ? 1 : 0;

        // The next start, which the next child goes on from.
        Boot();
        const int saves = PlayerPrefs::GetInt("saves", -1);
        ASSERT_FALSE(std::filesystem::exists(data / "(PlayerPrefs).qv.damaged-1")) << "round " << round << ": the record was unreadable";
        ASSERT_EQ(PlayerPrefs::instance().String.Keys.size(), 3000u);
        ASSERT_GE(saves, previousSaves) << "round " << round << ": an older record came back";
        previousSaves = saves;
    }
    EXPECT_EQ(killedWhileSaving, ROUNDS);
    // Every child saved at least once on top of the last; how many more depends on the machine.
    EXPECT_GE(previousSaves, ROUNDS);
}

} // namespace
} // namespace Ovo
