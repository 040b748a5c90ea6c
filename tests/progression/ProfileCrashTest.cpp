// The profile file survives its writer being killed at any moment: a child process saves the
// profile in a loop and is killed at random instants; after each kill the file must parse in
// full, and never go back to an older version.

#include "progression/ProfileHelper.h"
#include "tests/support/GameServicesTest.h"
#include "tests/support/KilledSaver.h"

#include <random>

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
    int previousVersion = 0;
    int killedWhileWriting = 0;
    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        const Testing::KilledSaverOutcome child = Testing::RunSaverAndKillAtRandom(random, [&] {
            profile.ListBoughtSongs()->push_back("x");
            profile.SetCurrentDiamond(profile.CurrentDiamond() + 1);
        });
        ASSERT_TRUE(child.saved) << "round " << round << ": the child never saved";
        killedWhileWriting += child.killed ? 1 : 0;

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
