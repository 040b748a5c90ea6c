// The cost of evaluating an animation curve, which the timeline game does twice a frame (the
// launch gap and the difficulty bar): a three-key difficulty curve as the songs ship them, and
// a curve of many keys, where finding the segment dominates. Evaluating must never allocate.

#include "bench/AllocationCounter.h"
#include "platform/curve/AnimationCurve.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Velto::Platform;

AnimationCurve CurveOf(int keyCount)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < keyCount; ++i) {
        const float t = keyCount == 1 ? 0 : static_cast<float>(i) / static_cast<float>(keyCount - 1);
        keys.push_back({ t, t * t, 2 * t, 2 * t });
    }
    return AnimationCurve(std::move(keys));
}

void Evaluate(benchmark::State& state)
{
    const AnimationCurve curve = CurveOf(static_cast<int>(state.range(0)));
    float progress = 0;
    const long long before = Velto::Bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(progress));
        progress += 0.000137f;
        if (progress > 1)
            progress = 0;
    }
    state.counters["allocations"] = static_cast<double>(Velto::Bench::Allocations() - before);
}
BENCHMARK(Evaluate)->Arg(3)->Arg(64)->Arg(1024);

} // namespace

BENCHMARK_MAIN();
