#pragma once
// A GoogleTest fixture around the headless Harness: a fresh engine per test with a temporary
// data folder, the shipped assets, a stepped clock at 60 frames a second and the software
// renderer. Header-only, so only the tests that use it link the host and SDL.

#include "platform/host/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Velto::Testing {

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void TearDown() override { harness.reset(); }

    // A new harness (and data folder) with this screen size.
    void Boot(int width = 540, int height = 960)
    {
        harness.reset();
        Platform::HarnessOptions options;
        options.assetsPath = PELLORA_ASSETS_DIR;
        options.width = width;
        options.height = height;
        options.setup = [this](Platform::Engine& engine) { RegisterScenes(engine); };
        harness = std::make_unique<Platform::Harness>(options);
    }

    // Tests that load scenes register them here; it runs on every boot.
    virtual void RegisterScenes(Platform::Engine&) {}

    Platform::Engine& GetEngine() { return harness->GetEngine(); }
    void Step(int frames = 1) { harness->Step(frames); }

    // Steps frames until the condition holds, letting a little real time pass between them: for
    // waits on work of other threads (the start-up decodes the piano samples on workers), which a
    // count of stepped frames alone outruns on a loaded machine. False after `seconds` of real time.
    bool StepUntilInRealTime(const std::function<bool()>& condition, double seconds = 30.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness->Step();
        }
        return true;
    }

    std::unique_ptr<Platform::Harness> harness;
};

} // namespace Velto::Testing
