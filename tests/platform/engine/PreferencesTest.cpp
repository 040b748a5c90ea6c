// A preferences file the game cannot use never stops a start: a damaged or too deeply nested
// one is kept aside and the defaults are saved in its place, and a folder at its name is no file.

#include "platform/core/FileRead.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using Platform::Preferences;

TEST(PreferencesTest, ADamagedOrTooDeepFileIsKeptAsideAndTheDefaultsAreSaved)
{
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& content : { std::string("{\"volume\": "), std::string("[1, 2]"), deep }) {
        SCOPED_TRACE(content.substr(0, 12));
        TempDir dir;
        const auto file = dir / "preferences.json";
        ASSERT_TRUE(Platform::WriteFileAtomically(file, content));
        Preferences preferences(file);
        EXPECT_EQ(preferences.GetInt("volume", 5), 5);
        preferences.SetInt("volume", 3);
        ASSERT_TRUE(preferences.Save());
        EXPECT_EQ(Platform::ReadWholeFile(dir / "preferences.json.damaged-1"), content);
        EXPECT_EQ(Preferences(file).GetInt("volume"), 3);
    }
}

TEST(PreferencesTest, AFolderAtTheFilesNameGivesTheDefaults)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "preferences.json");
    Platform::LogCapture log;
    Preferences preferences(dir / "preferences.json");
    EXPECT_EQ(preferences.GetInt("volume", 5), 5);
    EXPECT_TRUE(log.Contains("preferences.json: not a file"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "preferences.json"));
}

} // namespace
} // namespace Velto::Testing
