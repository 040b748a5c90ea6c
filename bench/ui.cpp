// The UI's own per-frame work, without drawing: a recycling list scrolling through a thousand
// rows (row reuse and placement), and a finger dragging over a screen of buttons (the hit test
// and the delivery of each touch). Allocations are counted by replacing the global operator
// new: after the list's pool has grown, scrolling should allocate nothing of its own.

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>


namespace {

using namespace Velto::Platform;

void ScrollThousandRows(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    CreateCanvasCamera(*bench.engine);
    GameObject& root = Ui::CreateRoot(*bench.engine, "screen");
    ScrollList& list = Ui::CreateScrollList(root, "list", { 500, 800 }, 96);
    int fills = 0;
    list.Setup([](GameObject& parent) -> GameObject& { return Ui::CreateImage(parent, "row", { 480, 90 }, Color::White()).GetGameObject(); },
        [&fills](GameObject&, int) { ++fills; });
    list.SetCount(1000);
    bench.Frame();
    float offset = 0;
    // One pass over the list first, so the pool has its final size.
    for (; offset < list.MaxScrollOffset(); offset += 40) {
        list.SetScrollOffset(offset);
        bench.Frame();
    }
    const long before = Velto::Bench::Allocations();
    const int fillsBefore = fills;
    for (auto _ : state) {
        offset = offset >= list.MaxScrollOffset() ? 0 : offset + 40;
        list.SetScrollOffset(offset);
        bench.Frame();
    }
    state.counters["rows"] = list.PooledRowCount();
    state.counters["fills/frame"] = benchmark::Counter(fills - fillsBefore, benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Velto::Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ScrollThousandRows);

void DragOverButtons(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    CreateCanvasCamera(*bench.engine);
    GameObject& root = Ui::CreateRoot(*bench.engine, "screen");
    for (int i = 0; i < 50; ++i)
        Ui::CreateButton(root, "button", {}, std::string(), { static_cast<float>((i % 5) * 100 - 200), static_cast<float>((i / 5) * 90 - 400) });
    Input& input = bench.engine->GetInput();
    input.PointerDown(0, { 270, 480 });
    bench.Frame();
    float y = 480;
    const long before = Velto::Bench::Allocations();
    for (auto _ : state) {
        y = y > 900 ? 60 : y + 3;
        input.PointerMove(0, { 270, y });
        bench.Frame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Velto::Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DragOverButtons);

} // namespace

BENCHMARK_MAIN();
