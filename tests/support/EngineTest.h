#pragma once
// A GoogleTest fixture with a fresh engine per test: a temporary data folder, the shipped
// assets, a stepped clock (60 frames a second unless a test says otherwise) and a capture of
// the log. Steps are bounded so a routine that never ends fails the test instead of hanging.

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace Velto::Testing {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr std::uint32_t RANDOM_SEED = 20240601;

    void SetUp() override { Boot(); }
    void TearDown() override { engine.reset(); }

    // Makes a new engine over the same data folder, as a restart of the game would.
    void Boot(int width = 540, int height = 960)
    {
        engine.reset();
        Platform::EngineOptions options;
        options.dataPath = data.Path();
        options.assetsPath = assets;
        options.screenWidth = width;
        options.screenHeight = height;
        clock = std::make_unique<Platform::SteppedClock>();
        options.clock = clock.get();
        engine = std::make_unique<Platform::Engine>(options);
        engine->SeedRandom(RANDOM_SEED); // a test's random choices are the same on every run
    }

    void Step(int frames = 1, double frameTime = FRAME)
    {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(frameTime);
            engine->RunFrame();
        }
    }

    // Steps until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000, double frameTime = FRAME)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            Step(1, frameTime);
        }
        return condition();
    }

    TempDir data;
    std::filesystem::path assets { PELLORA_ASSETS_DIR }; // a fixture may point it elsewhere before SetUp
    Platform::LogCapture log;
    std::unique_ptr<Platform::SteppedClock> clock;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace Velto::Testing
