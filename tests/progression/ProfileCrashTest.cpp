// The profile file survives its writer being killed at any moment: a child process saves the
// profile in a loop and is killed at random instants; after each kill the file must parse in
// full, and never go back to an older version.

#include "progression/ProfileHelper.h"
#include "tests/support/GameServicesTest.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Velto::Pellora {
namespace {

class ProfileCrashTest : public Testing::GameServicesTest {};

TEST_F(ProfileCrashTest, KilledWriterLeavesTheOldFileOrTheNewOneNeverHalfOfOne)
{
    StartServices();
    ProfileHelper& profile = ProfileHelper::Instance();
    // A record of some size, so that a write takes long enough to be interrupted inside.
    for (int i = 0; i < 3000; ++i)
        profile.ListBoughtSongs()->push_back("song_with_a_long_store_identifier_" + std::to_string(i));
    profile.PushUserData();

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(100, 30000);
    int previousVersion = 0;
    int killedWhileWriting = 0;
    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves as fast as it can, for at most a few seconds if nobody kills it,
            // and tells the parent once its first save is done.
            close(started[0]);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (bool told = false; std::chrono::steady_clock::now() < deadline;) {
                profile.ListBoughtSongs()->push_back("x");
                profile.SetCurrentDiamond(profile.CurrentDiamond() + 1);
                if (!told)
                    told = write(started[1], "s", 1) == 1;
            }
            _exit(0);
        }
        close(started[1]);
        // The kill falls at a random moment of the saves that follow the first (whatever a
        // save costs on this machine), with a limit so a stuck child fails the round.
        pollfd ready { started[0], POLLIN, 0 };
        const bool childSaved = poll(&ready, 1, 10000) == 1;
        close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(childSaved) << "round " << round << ": the child never saved";
        killedWhileWriting += WIFSIGNALED(status) ? 1 : 0;

        int rejected = 0;
        const auto stored = UserDataModel::FromJsonText(ReadData("sne635"), rejected);
        ASSERT_TRUE(stored.has_value()) << "round " << round << ": the profile file does not parse";
        ASSERT_EQ(rejected, 0);
        ASSERT_GE(stored->listBoughtSongs.size(), 3000u);
        ASSERT_GE(stored->dataVersion, previousVersion) << "round " << round << ": an older profile came back";
        previousVersion = stored->dataVersion;
        // The next child goes on from what this one left, as a restarted game would.
        profile.SetRawUserData(*stored);
    }
    EXPECT_EQ(killedWhileWriting, ROUNDS);
    EXPECT_GT(previousVersion, ROUNDS);
}

} // namespace
} // namespace Velto::Pellora
