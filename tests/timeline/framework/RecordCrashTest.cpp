// A record file survives its writer being killed at any moment: a child process saves the
// key-value store in a loop and is killed at random instants; after each kill the next start
// must read the file in full (nothing kept aside as damaged) and never find an older record.

#include "tests/timeline/framework/FrameworkTest.h"
#include "tests/support/KilledSaver.h"
#include "timeline/framework/File.h"
#include "timeline/framework/PlayerPrefs.h"

#include <random>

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
    int previousSaves = 0;
    int killedWhileSaving = 0;
    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        const Velto::Testing::KilledSaverOutcome child = Velto::Testing::RunSaverAndKillAtRandom(random, [&] {
            PlayerPrefs::SetInt("saves", PlayerPrefs::GetInt("saves", 0) + 1);
            PlayerPrefs::Save();
        });
        ASSERT_TRUE(child.saved) << "round " << round << ": the child never saved";
        killedWhileSaving += child.killed ? 1 : 0;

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
