#pragma once
// The framework's fixture: a fresh engine per test over its own resources folder, where each
// test writes the data assets it needs (Data/<name>.json) before their first use.

#include "platform/engine/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Ovo::Testing {

class FrameworkTest : public Velto::Testing::EngineTest {
protected:
    void SetUp() override
    {
        assets = resources.Path();
        std::filesystem::create_directories(resources / "Data");
        EngineTest::SetUp();
    }

    void WriteAsset(const std::string& name, const std::string& json)
    {
        ASSERT_TRUE(Velto::Platform::WriteFileAtomically(resources / "Data" / (name + ".json"), json));
    }

    // The names of the files in the data folder, sorted.
    std::vector<std::string> DataFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    Velto::Testing::TempDir resources;
};

} // namespace Ovo::Testing
