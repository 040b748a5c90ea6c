// The frame loop's own cost: one frame with nothing in it, and one with 1000 objects that each
// carry one component with an Update. Reported as time per frame.

#include "bench/BenchEngine.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace Velto::Platform;

namespace {

struct Ticker final : Component {
    int ticks { 0 };
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_EmptyFrame(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    for (auto _ : state)
        bench.Frame();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithObjects(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    for (int i = 0; i < state.range(0); ++i)
        bench.engine->CreateObject("object").AddComponent<Ticker>();
    bench.Frame(); // Start runs once, outside the measurement
    for (auto _ : state)
        bench.Frame();
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
