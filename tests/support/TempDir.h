#pragma once
// A fresh folder under the system's temp directory, removed with everything in it when
// the object dies. Each test that touches files gets its own.

#include <filesystem>

namespace Velto::Testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }

private:
    std::filesystem::path path;
};

} // namespace Velto::Testing
