// The per-frame cost of the tween runner with many tweens playing, and what making tweens
// costs once the pool has grown: the tile run fades a tile on every tap and moves the view in
// its game-over sequence, so neither may allocate during play. Allocations are counted by
// replacing the global operator new.

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweening.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace Velto::Platform;

class Face : public Component {
public:
    Color color;
    float fillAmount { 0 };
};

// Steps a frame with N endless tweens playing (a move and a fade per object).
void StepManyTweens(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        GameObject& object = bench.engine->CreateObject("tile");
        Face& face = object.AddComponent<Face>();
        Tweening::MoveLocalY(object, 500, 1.0f).SetLoops(-1, LoopType::Yoyo);
        Tweening::Fade(face, 0.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    bench.Frame();
    const long before = Velto::Bench::Allocations();
    for (auto _ : state)
        bench.Frame();
    state.counters["tweens"] = objects * 2.0;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Velto::Bench::Allocations() - before),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(StepManyTweens)->Arg(100)->Arg(1000);

// A tap's fade made, played to its end and released, again and again: after the first round
// the pooled records are reused and nothing is allocated.
void FadePerTap(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    std::vector<Face*> faces;
    for (int i = 0; i < 8; ++i)
        faces.push_back(&bench.engine->CreateObject("tile").AddComponent<Face>());
    auto round = [&] {
        for (Face* face : faces) {
            face->color.a = 1;
            Tweening::KillTweensOf(*face);
            Tweening::Fade(*face, 0.1f, 0.1f);
        }
        for (int f = 0; f < 8; ++f)
            bench.Frame();
    };
    round();
    const long before = Velto::Bench::Allocations();
    for (auto _ : state)
        round();
    state.counters["allocs/round"] = benchmark::Counter(static_cast<double>(Velto::Bench::Allocations() - before),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(FadePerTap);

} // namespace

BENCHMARK_MAIN();
