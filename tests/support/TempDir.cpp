/*
 * Tries random names until create_directories reports a newly made folder, since false means the
 * name was taken; the destructor ignores file-system errors, as it must not throw.
 */
#include "tests/support/TempDir.h"

#include <random>
#include <string>
#include <system_error>

namespace Velto::Testing {

TempDir::TempDir()
{
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> digits;
    for (;;) {
        path = std::filesystem::temp_directory_path() / ("pellora-test-" + std::to_string(digits(device)));
        if (std::filesystem::create_directories(path))
            return;
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Velto::Testing
