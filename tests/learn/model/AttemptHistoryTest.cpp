// Each song's attempts in the data folder: kept across a restart, never left unreadable by a
// process killed while it writes, and a damaged line costing only itself.

#include "learn/model/AttemptHistory.h"
#include "platform/engine/Resources.h"
#include "tests/support/KilledSaver.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Velto::Learn;
using Velto::Testing::TempDir;

namespace {

// Makes a distinct attempt for each i: a minute later each time, odd ones play-along, multiples of
// three with both hands. Sample(3) is 1767225780, PlayAlong, 53, Both, 13.0. The last value is a
// whole number, so it comes back equal after being written as text.
Attempt Sample(int i)
{
    return { 1767225600 + i * 60, i % 2 ? PracticeMode::PlayAlong : PracticeMode::WaitForMe, 50 + i, i % 3 ? HandChoice::Right : HandChoice::Both,
        10.0 + i };
}

TEST(AttemptHistoryTest, AttemptsSurviveARestartInTheOrderPlayed)
{
    TempDir data;
    const auto file = AttemptHistory::PathFor(data.Path(), AttemptHistory::CatalogKey("ode-to-joy"));
    EXPECT_EQ(file.filename(), "learn-catalog-ode-to-joy.txt");
    // Loading a file that does not exist yet gives no attempts rather than an error, as on a first
    // run.
    EXPECT_TRUE(AttemptHistory::Load(file).empty());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(AttemptHistory::Append(file, Sample(i)));
    const std::vector<Attempt> loaded = AttemptHistory::Load(file); // as the next run reads it
    ASSERT_EQ(loaded.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loaded[static_cast<std::size_t>(i)], Sample(i));
}

TEST(AttemptHistoryTest, AKilledWriterNeverLeavesTheFileUnreadable)
{
    TempDir data;
    const auto file = data / "learn-catalog-song.txt";
    ASSERT_TRUE(AttemptHistory::Append(file, Sample(0)));
    std::mt19937 random(26);
    for (int round = 0; round < 8; ++round) {
        const std::size_t before = AttemptHistory::Load(file).size();
        int i = 0;
        // The remainder keeps the third value between 50 and 89 however many attempts are written
        // before the kill.
        const auto outcome = Velto::Testing::RunSaverAndKillAtRandom(random, [&] { AttemptHistory::Append(file, Sample(++i % 40)); });
        ASSERT_TRUE(outcome.saved && outcome.killed) << round;
        const auto text = Velto::Platform::ReadFileText(file);
        ASSERT_TRUE(text);
        // Parse skips damaged lines, so a count alone could hide a torn one. Formatting the parsed
        // attempts again and comparing with the raw text shows any line that was dropped.
        const std::vector<Attempt> after = AttemptHistory::Parse(*text);
        EXPECT_GT(after.size(), before) << "every attempt written before the kill is there";
        EXPECT_EQ(AttemptHistory::Format(after), *text) << "and no line is torn";
        // Clears what a killed writer may have left beside the file before the next round starts.
        Velto::Platform::RemoveStaleTemporaryFiles(data.Path());
    }
    EXPECT_LE(AttemptHistory::Load(file).size(), AttemptHistory::MAX_ATTEMPTS);
}

TEST(AttemptHistoryTest, ADamagedLineCostsOnlyItselfAndNamesAreKeptInsideTheFolder)
{
    // Two of the four lines must survive: the second has none of the fields, and the third has 999
    // where the kept lines have 100 and 50.
    const std::string text = std::string(AttemptHistory::HEADER)
        + "\n1767225600 play-along 100 both 93.5\nnot an attempt\n1767225660 wait 999 left 5\n" + "1767225720 listen 50 left 0.0\n";
    const std::vector<Attempt> attempts = AttemptHistory::Parse(text);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_TRUE(CountsAsLearned(attempts[0]));
    EXPECT_FALSE(CountsAsLearned(attempts[1]));
    EXPECT_TRUE(AttemptHistory::Parse("garbage\n1 wait 100 both 5\n").empty()) << "a file another program wrote is not taken";

    TempDir data;
    // The key must not carry the path's slashes or dots into the file name, or the history would
    // land outside the data folder.
    const auto path = AttemptHistory::PathFor(data.Path(), AttemptHistory::FileKey("/home/me/../../etc/My Song!.mid"));
    EXPECT_EQ(path.parent_path(), data.Path());
    EXPECT_TRUE(path.filename().string().starts_with("learn-file-my-song-"));
    // Songs with the same file name in different folders need different keys, or they would share
    // one history.
    EXPECT_NE(AttemptHistory::FileKey("/a/song.mid"), AttemptHistory::FileKey("/b/song.mid"));
}

} // namespace
