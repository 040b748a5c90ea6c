#pragma once
// Maps the path of a web request onto a file inside the served folder, refusing anything that
// would reach outside it: dot segments, doubled slashes (an absolute path in disguise) and
// symbolic links that lead out of the folder.

#include <filesystem>
#include <string_view>

namespace Velto::Pellora {

struct SongFileLookup {
    int status { 404 };         // 200 with `file` set, 400 malformed, 403 refused, 404 missing
    std::filesystem::path file; // the resolved file, for status 200 only
};

// `root` must already be canonical, so a resolved file can be checked against it by prefix.
SongFileLookup LookUpSongFile(const std::filesystem::path& root, std::string_view requestPath);

} // namespace Velto::Pellora
