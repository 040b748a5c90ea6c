#pragma once
// Where the player's data lives, first match wins:
//   1. --data-dir (the command line wins over the environment, as everywhere)
//   2. $PELLORA_DATA_DIR (tests and scripts point it at a scratch folder)
//   3. $XDG_DATA_HOME/pellora (only an absolute XDG_DATA_HOME counts, as the XDG rules say)
//   4. $HOME/.local/share/pellora
// With none of these (no HOME) it is "pellora-data" in the current folder.

#include <filesystem>
#include <functional>
#include <string>

namespace Velto::Platform {

// Reads an environment variable; empty when unset. Tests pass their own.
using EnvironmentLookup = std::function<std::string(const char* name)>;
std::string ReadEnvironment(const char* name);

std::filesystem::path ResolveDataFolder(const std::filesystem::path& commandLineFolder, const EnvironmentLookup& environment = ReadEnvironment);

} // namespace Velto::Platform
