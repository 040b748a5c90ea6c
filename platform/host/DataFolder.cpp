/*
 * Picks the player's data folder by trying each source in turn and returning at the first usable
 * one. The environment is read through the function passed in, and nothing is created on disk
 * here.
 */
#include "platform/host/DataFolder.h"

#include <cstdlib>

namespace Velto::Platform {

std::string ReadEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path ResolveDataFolder(const std::filesystem::path& commandLineFolder, const EnvironmentLookup& environment)
{
    if (!commandLineFolder.empty())
        return commandLineFolder;
    if (std::string fromEnvironment = environment("PELLORA_DATA_DIR"); !fromEnvironment.empty())
        return fromEnvironment;
    // An unset variable gives an empty path, which is not absolute, so it falls through to HOME
    // just as a relative one does.
    if (std::filesystem::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg / "pellora";
    if (std::string home = environment("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "share" / "pellora";
    return "pellora-data";
}

} // namespace Velto::Platform
