#pragma once
// An exclusive hold on a data folder for as long as one copy of the game runs on it: an flock on
// the file "pellora.lock" inside, taken before the engine starts and let go when the process
// ends, however it ends (the kernel drops the lock with the descriptor). A second copy on the same
// folder is refused, so it can never sweep away or overwrite the first one's files. Only one
// holder per folder, in this process as in any other.

#include <filesystem>
#include <memory>
#include <string>

namespace Velto::Platform {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "pellora.lock";

    enum class Outcome { Held, Busy, Failed };
    struct Attempt {
        Outcome outcome { Outcome::Failed };
        std::shared_ptr<DataFolderLock> lock; // set when held
        std::string problem;                  // why not, in a sentence, otherwise
    };

    // Creates the folder when it is missing; never waits for another holder.
    static Attempt Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& Folder() const { return folder; }

private:
    DataFolderLock(std::filesystem::path folder, int descriptor) : folder(std::move(folder)), descriptor(descriptor) {}

    std::filesystem::path folder;
    int descriptor { -1 };
};

} // namespace Velto::Platform
