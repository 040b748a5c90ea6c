#pragma once
// An engine for benchmarks over a scratch data folder that is removed afterwards. By default
// its clock is stepped 1/60 s per Frame(), so every run replays the same frames; a benchmark
// that measures real-time budgets asks for the real clock.

#include "platform/engine/Engine.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace Velto::Bench {

enum class BenchClock { Stepped, Real };

struct BenchEngine {
    explicit BenchEngine(BenchClock kind = BenchClock::Stepped)
        : data(std::filesystem::temp_directory_path() / ("pellora-bench-" + std::to_string(std::random_device {}())))
    {
        Platform::EngineOptions options;
        options.dataPath = data;
        options.assetsPath = PELLORA_ASSETS_DIR;
        options.clock = kind == BenchClock::Stepped ? &clock : nullptr;
        engine = std::make_unique<Platform::Engine>(options);
    }
    ~BenchEngine()
    {
        engine.reset();
        std::filesystem::remove_all(data);
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    void Frame()
    {
        clock.Advance(1.0 / 60.0);
        engine->RunFrame();
    }

    std::filesystem::path data;
    Platform::SteppedClock clock;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace Velto::Bench
