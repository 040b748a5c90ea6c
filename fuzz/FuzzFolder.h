#pragma once
// Where a fuzz target keeps the files its input becomes: in memory where the system has it, as
// saves flush to the disk and in memory that costs nothing.

#include <filesystem>
#include <system_error>

inline std::filesystem::path FuzzFolder()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}
