// The shipped MIDI files are copied into the data folder; a copy that is no longer the shipped
// file is replaced, the player's own files are left alone, and a copy cut short by a kill leaves
// no temporary behind.

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/support/TempDir.h"
#include "timeline/game/MidiInstaller.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

// The reference both tests compare against, read straight from the assets; the installed copy
// drops the .mid extension.
const std::filesystem::path SHIPPED = std::filesystem::path(PELLORA_ASSETS_DIR) / "Midi/sakura.mid";

TEST(MidiInstallerTest, ADamagedCopyIsReplacedAndThePlayersOwnFilesAreLeftAlone)
{
    TempDir data;
    Platform::LogCapture log;
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = PELLORA_ASSETS_DIR;
    Platform::Engine engine(options);
    Ovo::InstallMidiFiles(engine);
    const auto installed = data / "Midi/sakura";
    const auto shipped = Platform::ReadWholeFileBytes(SHIPPED);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(Platform::ReadWholeFileBytes(installed), shipped);

    // Each damage defeats a simpler check: the half still begins like the shipped file, and the
    // flipped copy also keeps its full length.
    const std::string half(shipped->begin(), shipped->begin() + static_cast<std::ptrdiff_t>(shipped->size() / 2));
    std::string flipped(shipped->begin(), shipped->end());
    // XOR with 0x40 inverts exactly one bit, so this byte differs from the shipped one whatever
    // its value was.
    flipped[flipped.size() / 2] ^= 0x40;
    // Written before the loop, so the player's file has to survive four installs: one for each of
    // the three damages and the last over an intact copy.
    Platform::WriteFileAtomically(data / "Midi/Mine", std::string("the player's own"));
    for (const std::string& damage : { std::string("not a song"), half, flipped }) {
        // Emptied each round, so the warning and the single load line expected below can come only
        // from this round's install.
        log.Clear();
        Platform::WriteFileAtomically(installed, damage);
        Ovo::InstallMidiFiles(engine);
        EXPECT_EQ(Platform::ReadWholeFileBytes(installed), shipped) << damage.size() << " bytes";
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "The copy of sakura in the data folder is damaged"));
        EXPECT_EQ(log.Count("Load sakura to " + installed.string()), 1);
    }
    // Without this the last round's warning would still be in the log and fail the check that an
    // intact copy raises none.
    log.Clear();
    Ovo::InstallMidiFiles(engine);
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Warning, "damaged")) << "an intact copy is left as it is";
    EXPECT_EQ(Platform::ReadWholeFile(data / "Midi/Mine"), "the player's own");
}

TEST(MidiInstallerTest, TheTemporaryOfACopyCutShortIsRemovedByTheFoldersHolder)
{
    TempDir data;
    // Stands in for a copy killed midway: a few bytes left under the temporary name that belongs
    // to the installed file.
    const auto cutShort = Platform::TemporaryPathFor(data / "Midi/sakura");
    Platform::WriteFileAtomically(cutShort, std::string("MThd"));
    // The lock is taken before the engine exists and handed over in its options, so the install
    // runs as the folder's holder; the test above passes no lock.
    Platform::DataFolderLock::Attempt hold = Platform::DataFolderLock::Acquire(data.Path());
    ASSERT_EQ(hold.outcome, Platform::DataFolderLock::Outcome::Held) << hold.problem;
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.dataFolderLock = hold.lock;
    Platform::Engine engine(options);
    Ovo::InstallMidiFiles(engine);
    EXPECT_FALSE(std::filesystem::exists(cutShort));
    EXPECT_EQ(Platform::ReadWholeFileBytes(data / "Midi/sakura"), Platform::ReadWholeFileBytes(SHIPPED));
}

} // namespace
} // namespace Velto::Testing
