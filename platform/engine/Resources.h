#pragma once
// Resources shipped with the game, loaded by name from the assets folder. A name may leave out
// the file's extension ("config" finds "config", then "config.json", "config.txt", ...), the
// way the game's code names its data. Missing resources answer nullopt; nothing throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Velto::Platform {

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root(std::move(root)) {}

    const std::filesystem::path& Root() const { return root; }
    std::optional<std::filesystem::path> Find(const std::string& name) const;
    std::optional<std::string> LoadText(const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& name) const;
    // A data asset is a JSON file per asset under "Data/<typeName>".
    std::optional<std::string> LoadDataAsset(const std::string& typeName) const { return LoadText("Data/" + typeName); }

private:
    std::filesystem::path root;
};

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::string> ReadFileText(const std::filesystem::path& path);
// Writes a whole file through a temporary beside it and a rename, so a crash leaves either
// the old file or the new one, never half of one. Returns false (and logs) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);
inline bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text)
{
    return WriteFileAtomically(path, text.data(), text.size());
}
// The temporary a write of `path` goes through: "<path>.pellora-tmp-" and eight hex digits. A
// download streamed into the data folder uses the same form, so a crash leaves nothing the
// start-up sweep does not know.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
bool IsTemporaryFileName(const std::string& name);
// Removes the temporaries that writes cut short by a crash left directly in `folder` (not below:
// the game writes nowhere else). Only safe while nothing else writes there: the engine calls it
// once, at start-up, and only while it holds the folder's DataFolderLock.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace Velto::Platform
