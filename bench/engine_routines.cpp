// Resuming waiting routines: 1000 routines that each wait for the next frame, all resumed in
// one frame; and 1000 routines waiting on game time, of which none is due (the cost of
// looking at them). Reported per frame; the empty frame of engine_frame_bench is the baseline.

#include "bench/BenchEngine.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace Velto::Platform;

namespace {

struct Host final : Component {};

Routine EveryFrame(int* counter)
{
    for (;;) {
        ++*counter;
        co_await NextFrame {};
    }
}

Routine EveryHour(int* counter)
{
    for (;;) {
        ++*counter;
        co_await WaitForSeconds { 3600 };
    }
}

template<Routine (*Body)(int*)>
void RunRoutines(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    Engine& engine = *bench.engine;
    int counter = 0;
    // Ten components with 100 routines each, as a scene would spread them.
    for (int i = 0; i < 10; ++i) {
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        for (int k = 0; k < state.range(0) / 10; ++k)
            host.StartRoutine(Body(&counter));
    }
    for (auto _ : state)
        bench.Frame();
    benchmark::DoNotOptimize(counter);
    state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
}

void BM_ResumeRoutinesEveryFrame(benchmark::State& state) { RunRoutines<EveryFrame>(state); }
void BM_RoutinesWaitingOnTime(benchmark::State& state) { RunRoutines<EveryHour>(state); }
BENCHMARK(BM_ResumeRoutinesEveryFrame)->Arg(1000);
BENCHMARK(BM_RoutinesWaitingOnTime)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
