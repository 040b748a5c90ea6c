/*
 * Tests the candidate folders in order on each call and falls back to the source-tree path.
 */
#include "platform/host/AssetsFolder.h"

#ifndef PELLORA_INSTALLED_ASSETS
#define PELLORA_INSTALLED_ASSETS "../share/pellora/assets"
#endif

namespace Velto::Platform {

namespace {

const std::filesystem::path SOURCE_TREE_ASSETS { "assets" };

bool IsFolder(const std::filesystem::path& path)
{
    // With an error_code, a failed check gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path InstalledAssetsRelativeToExecutable() { return PELLORA_INSTALLED_ASSETS; }

std::filesystem::path FindAssetsFolder(const std::filesystem::path& executableFolder)
{
    if (IsFolder(SOURCE_TREE_ASSETS))
        return SOURCE_TREE_ASSETS;
    if (!executableFolder.empty()) {
        // Normalizing works on the text alone: /usr/bin with ../share/pellora/assets becomes
        // /usr/share/pellora/assets.
        const std::filesystem::path installed = (executableFolder / InstalledAssetsRelativeToExecutable()).lexically_normal();
        if (IsFolder(installed))
            return installed;
    }
    return SOURCE_TREE_ASSETS;
}

} // namespace Velto::Platform
