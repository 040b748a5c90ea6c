/*
 * Checks the order in which ResolveDataFolder picks a data folder, using a made-up environment for
 * each case so that the machine's own variables play no part.
 */
#include "platform/host/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

using namespace Velto::Platform;

struct FolderCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::map<std::string, std::string> environment;
    const char* commandLine;
    const char* expected;
};

class DataFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderChoice, TakesTheFirstThatIsSet)
{
    const FolderCase& c = GetParam();
    // Answers an empty string for a variable that is not set.
    auto lookup = [&](const char* name) {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? std::string() : it->second;
    };
    EXPECT_EQ(ResolveDataFolder(c.commandLine, lookup), std::filesystem::path(c.expected));
}

// The option and PELLORA_DATA_DIR are taken as they stand, while XDG_DATA_HOME gets "pellora"
// appended. A relative value such as "x" is passed over and HOME decides; with nothing set the
// result is a relative folder.
INSTANTIATE_TEST_SUITE_P(Cases, DataFolderChoice,
    ::testing::Values(
        FolderCase { "optionWins", { { "PELLORA_DATA_DIR", "/t/env" }, { "XDG_DATA_HOME", "/x" }, { "HOME", "/h" } }, "/t/option", "/t/option" },
        FolderCase { "thenTheEnvironment", { { "PELLORA_DATA_DIR", "/t/env" }, { "XDG_DATA_HOME", "/x" }, { "HOME", "/h" } }, "", "/t/env" },
        FolderCase { "thenXdg", { { "XDG_DATA_HOME", "/x" }, { "HOME", "/h" } }, "", "/x/pellora" },
        FolderCase { "relativeXdgIsIgnored", { { "XDG_DATA_HOME", "x" }, { "HOME", "/h" } }, "", "/h/.local/share/pellora" },
        FolderCase { "thenHome", { { "HOME", "/h" } }, "", "/h/.local/share/pellora" }, FolderCase { "nothingSet", {}, "", "pellora-data" }),
    [](const auto& info) { return std::string(info.param.name); });
