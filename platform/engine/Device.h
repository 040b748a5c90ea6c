#pragma once
// What the game asks of the device: its model name and an identifier unique to this
// installation (made once and kept in the data folder, standing in for a phone's id).

#include <filesystem>
#include <string>

namespace Velto::Platform {

class Device {
public:
    explicit Device(std::filesystem::path dataPath) : dataPath(std::move(dataPath)) {}

    std::string ModelName() const;
    const std::string& UniqueIdentifier();
    // The game asks for a full collection at a few quiet moments; C++ has nothing to collect.
    void CollectGarbage() const {}

private:
    std::filesystem::path dataPath;
    std::string uniqueIdentifier;
};

} // namespace Velto::Platform
