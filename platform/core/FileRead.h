#pragma once
// The one way the game reads a whole file that a player can reach (the data folder, the assets,
// a MIDI file named on the command line). Whatever sits at the path, it answers with the bytes or
// with a reason, and never throws: a folder, a pipe or a device where a file belongs is "not a
// file", which the caller takes down its ordinary error path.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Velto::Platform {

// The file's bytes; nullopt with `reason` set ("no such file", "not a file", or the system's
// error text) when there is no regular file to read at the path. Every reason but a missing
// file is also logged as a warning naming the path.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* reason = nullptr);
std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(const std::filesystem::path& path, std::string* reason = nullptr);

// Whether a regular file (or a link to one) is at the path; a folder of the same name is not.
bool IsRegularFile(const std::filesystem::path& path);

// Renames a file that cannot be used to "<name>.damaged-N" (the first N not taken), so the
// player's data is kept for a look and the defaults can go in its place. Empty when it could
// not be moved.
std::filesystem::path KeepAsDamaged(const std::filesystem::path& path);

} // namespace Velto::Platform
