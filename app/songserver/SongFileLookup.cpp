/*
 * Turns a request path into a file under a root folder and an HTTP status, with the file filled in
 * only for 200. The text is checked first, then the resolved location, then the kind of file. The
 * root must already be canonical, because it is compared with a canonical path.
 */
#include "app/songserver/SongFileLookup.h"

#include <algorithm>
#include <system_error>

namespace Velto::Pellora {

namespace {

// Each segment between slashes must name something; "", "." and ".." never do here.
bool SegmentsAreSafe(std::string_view relative)
{
    while (true) {
        const size_t slash = relative.find('/');
        const std::string_view segment = relative.substr(0, slash);
        if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos)
            return false;
        if (slash == std::string_view::npos)
            return true;
        relative.remove_prefix(slash + 1);
    }
}

// Compares whole components, so /songs2/a.mid is not inside /songs, and neither is /songs itself.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file)
{
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

} // namespace

SongFileLookup LookUpSongFile(const std::filesystem::path& root, std::string_view requestPath)
{
    // The file system stops at a NUL, so "/a.mid\0.txt" would quietly name another file.
    if (requestPath.empty() || requestPath.front() != '/' || requestPath.find('\0') != std::string_view::npos)
        return { 400, {} };
    const std::string_view relative = requestPath.substr(1);
    if (relative.empty())
        return { 404, {} };
    if (!SegmentsAreSafe(relative))
        return { 403, {} };

    std::error_code error;
    // Follows symbolic links, so the check below judges where a link leads; a path that does not
    // exist fails here and becomes 404.
    const auto resolved = std::filesystem::canonical(root / std::filesystem::path(relative), error);
    if (error)
        return { 404, {} };
    if (!IsInside(root, resolved))
        return { 403, {} };
    if (!std::filesystem::is_regular_file(resolved, error))
        return { 404, {} };
    return { 200, resolved };
}

} // namespace Velto::Pellora
