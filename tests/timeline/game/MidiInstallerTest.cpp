// The shipped MIDI files are copied into the data folder once and never overwritten.

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/support/TempDir.h"
#include "timeline/game/MidiInstaller.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

// Runs the installer twice on one engine with a temporary data folder, changing an installed file
// in between, so the second pass meets a file that differs from the shipped one.
TEST(MidiInstallerTest, InstallingTwiceKeepsTheFilesThereAndLogsEveryAssetEachTime)
{
    // Declared before the engine, the folder and the log capture outlive it.
    TempDir data;
    Platform::LogCapture log;
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = PELLORA_ASSETS_DIR;
    Platform::Engine engine(options);
    Ovo::InstallMidiFiles(engine);
    // The installed copy drops the .mid extension.
    const auto installed = data / "Midi/sakura";
    EXPECT_EQ(Platform::ReadFileBytes(installed), Platform::ReadFileBytes(std::filesystem::path(PELLORA_ASSETS_DIR) / "Midi/sakura.mid"));
    Platform::WriteFileAtomically(installed, std::string("the player's own"));
    Ovo::InstallMidiFiles(engine);
    EXPECT_EQ(Platform::ReadFileText(installed), "the player's own");
    // Two entries show that the kept file is logged too.
    EXPECT_EQ(log.Count("Load sakura to " + installed.string()), 2);
    EXPECT_EQ(log.Count("Load can-can to "), 2);
}

} // namespace
} // namespace Velto::Testing
