/*
 * Creates the folder, opens the lock file and tries to lock it, reporting each failure as a
 * sentence in the Attempt. On success the descriptor passes to a DataFolderLock, and closing it in
 * the destructor releases the lock.
 */
#include "platform/engine/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Velto::Platform {

DataFolderLock::Attempt DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return { Outcome::Failed, nullptr, "Cannot create the data folder " + folder.string() + ": " + error.message() };
    const std::filesystem::path file = folder / FILE_NAME;
    // Opening an existing lock file changes nothing in it, so a refused copy touches nothing.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return { Outcome::Failed, nullptr, "Cannot open " + file.string() + ": " + std::strerror(errno) };
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK. The lock belongs to this opening of
    // the file, so a second Acquire in the same process is refused too.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int reason = errno;
        ::close(descriptor);
        if (reason == EWOULDBLOCK)
            return { Outcome::Busy, nullptr,
                "Pellora is already running with the data folder " + folder.string()
                    + "; close that copy first, or give this one another folder with --data-dir" };
        return { Outcome::Failed, nullptr, "Cannot lock " + file.string() + ": " + std::strerror(reason) };
    }
    // The constructor is private, which rules out make_shared.
    return { Outcome::Held, std::shared_ptr<DataFolderLock>(new DataFolderLock(folder, descriptor)), {} };
}

DataFolderLock::~DataFolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

} // namespace Velto::Platform
