/*
 * Finds named files under one root folder and reads them whole, and replaces files on disk in a
 * single step. Loading goes from a name through Find to one path and then to the shared file
 * readers, so a name that finds nothing and a file that cannot be read both come back as nullopt.
 * Writing goes to a randomly named temporary first and then renames it over the target. The mark
 * in that temporary's name is what lets the sweep recognise leftovers.
 */
#include "platform/engine/Resources.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Velto::Platform {

namespace fs = std::filesystem;

std::optional<fs::path> Resources::Find(const std::string& name) const
{
    // Names come from the game's own code and data; still, nothing outside the root is served.
    fs::path relative = fs::path(name).lexically_normal();
    // Normalising first folds inner steps away, so "Data/../config" becomes "config", while
    // "a/../../b" becomes "../b" and is refused here.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return std::nullopt;
    std::error_code error;
    fs::path exact = root / relative;
    if (fs::is_regular_file(exact, error))
        return exact;
    fs::path folder = exact.parent_path();
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    std::vector<fs::path> matches;
    // stem() drops only the last extension: "config" matches "config.json" but not
    // "config.tar.gz", whose stem is "config.tar".
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().stem() == exact.filename())
            matches.push_back(entry.path());
    if (matches.empty())
        return std::nullopt;
    // Directory order is unspecified, so sorting makes the choice repeatable: "config.json" wins
    // over "config.txt".
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::optional<std::string> Resources::LoadText(const std::string& name) const
{
    auto path = Find(name);
    return path ? ReadFileText(*path) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& name) const
{
    auto path = Find(name);
    return path ? ReadFileBytes(*path) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path) { return ReadWholeFileBytes(path); }

std::optional<std::string> ReadFileText(const fs::path& path) { return ReadWholeFile(path); }

namespace {
// Marked with the game's name, so nothing the player keeps in the folder can look like one.
constexpr std::string_view TEMPORARY_MARK = ".pellora-tmp-";
constexpr std::size_t TEMPORARY_DIGITS = 8;
} // namespace

fs::path TemporaryPathFor(const fs::path& path)
{
    std::random_device random;
    char digits[TEMPORARY_DIGITS + 1];
    // Zero padding keeps the length fixed, which IsTemporaryFileName relies on: 0x2af becomes
    // "000002af".
    std::snprintf(digits, sizeof(digits), "%08x", static_cast<unsigned>(random()));
    fs::path temporary = path;
    temporary += std::string(TEMPORARY_MARK) + digits;
    return temporary;
}

bool IsTemporaryFileName(const std::string& name)
{
    const std::size_t suffix = TEMPORARY_MARK.size() + TEMPORARY_DIGITS;
    // The mark has 13 characters and the digits 8, so a name needs at least 22: something must
    // stand before the suffix.
    if (name.size() <= suffix || name.compare(name.size() - suffix, TEMPORARY_MARK.size(), TEMPORARY_MARK) != 0)
        return false;
    return std::all_of(name.end() - static_cast<std::ptrdiff_t>(TEMPORARY_DIGITS), name.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void RemoveStaleTemporaryFiles(const fs::path& folder)
{
    std::error_code error;
    // The increment sets the error afresh, so a file that cannot be removed does not end the
    // sweep.
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && IsTemporaryFileName(it->path().filename().string()))
            fs::remove(it->path(), error);
}

bool WriteFileAtomically(const fs::path& path, const void* data, std::size_t size)
{
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    const fs::path temporary = TemporaryPathFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + path.string());
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a break
    // leaves written short of size, which counts as failure below.
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // fsync before the rename, or a power cut could leave the new name on an empty file.
    bool ok = written == size && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        fs::rename(temporary, path, error);
    if (!ok || error) {
        fs::remove(temporary, error);
        Log::Error("Cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace Velto::Platform
