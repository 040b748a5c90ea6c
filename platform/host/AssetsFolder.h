#pragma once
// Where the shipped resources are when the command line does not say (--assets), first match wins:
//   1. "assets" in the current folder: a run from the top of the source tree
//   2. the installed copy beside the executable: bin/pellora finds share/pellora/assets
//      (the path between them is the build's install layout, PELLORA_INSTALLED_ASSETS)
// With neither, "assets" all the same; the game then starts without its resources and says so.

#include <filesystem>

namespace Velto::Platform {

// `executableFolder` is the folder of the running executable (empty when it cannot be told).
std::filesystem::path FindAssetsFolder(const std::filesystem::path& executableFolder);

// The installed resources relative to the executable's folder, as the build installs them.
std::filesystem::path InstalledAssetsRelativeToExecutable();

} // namespace Velto::Platform
