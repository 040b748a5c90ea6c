#include "platform/core/FileRead.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velto::Platform {

namespace {

template<typename Buffer>
std::optional<Buffer> ReadAll(const std::filesystem::path& path, std::string* reason)
{
    auto fail = [&](std::string why) -> std::optional<Buffer> {
        // A missing file is the ordinary first start; anything else at the path is worth a line.
        if (why != "no such file")
            Log::Warning("Cannot read " + path.string() + ": " + why);
        if (reason)
            *reason = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so a pipe at the path cannot hold the game at open; the descriptor's own
    // type is checked after, so nothing can swap the file between the check and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno == ENOENT ? "no such file" : errno == EISDIR ? "not a file" : std::strerror(errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer { fd };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return fail("not a file");
    Buffer bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 64 * 1024); // the file may have grown since fstat
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(std::strerror(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* reason) { return ReadAll<std::string>(path, reason); }

std::optional<std::vector<std::uint8_t>> ReadWholeFileBytes(const std::filesystem::path& path, std::string* reason)
{
    return ReadAll<std::vector<std::uint8_t>>(path, reason);
}

bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path KeepAsDamaged(const std::filesystem::path& path)
{
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path kept = path;
        kept += ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(kept, error) || error)
            continue;
        std::filesystem::rename(path, kept, error);
        return error ? std::filesystem::path() : kept;
    }
    return {};
}

} // namespace Velto::Platform
