// The UI's own per-frame work, without drawing: a recycling list scrolling through a thousand
// rows (row reuse and placement), and a finger dragging over a screen of buttons (the hit test
// and the delivery of each touch). Allocations are counted by replacing the global operator
// new: after the list's pool has grown, scrolling should allocate nothing of its own.
// Then two costs of a song-list screen drawn in the software renderer: drawing it with its
// rows clipped to the list or not, and the --ui-trace check of a frame that changed nothing.

#include "bench/BenchEngine.h"
#include "bench/AllocationCounter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiTrace.h"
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
    list.Setup(
        [](GameObject& parent) -> GameObject& {
            return Ui::CreateImage(parent, "row", { 480, 90 }, Theme::TEXT).GetGameObject();
        },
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
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Velto::Bench::Allocations() - before),
        benchmark::Counter::kAvgIterations);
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
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Velto::Bench::Allocations() - before),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(DragOverButtons);

// A home-like screen: a title, a hint and a list of song rows, each a button with a two-line caption.
ScrollList& BuildSongScreen(Engine& engine)
{
    CreateCanvasCamera(engine);
    GameObject& root = Ui::CreateRoot(engine, "screen");
    Ui::CreateLabel(root, "title", std::string("Pellora"), Theme::TYPE_DISPLAY, Theme::TEXT, { 0, 400 });
    ScrollList& list = Ui::CreateScrollList(root, "songs", { 500, 640 }, 96, { 0, -20 });
    list.spacing = 12;
    list.Setup(
        [](GameObject& parent) -> GameObject& {
            Ui::ButtonStyle style;
            style.size = { 480, 96 };
            return Ui::CreateButton(parent, "row", style, std::string()).GetGameObject();
        },
        [](GameObject& row, int index) { row.GetComponentInChildren<Label>()->text = "Song " + std::to_string(index) + "\nTraditional"; });
    list.SetCount(100);
    list.SetScrollOffset(50); // rows half out at both edges
    Ui::CreateLabel(root, "hint", std::string("Pick a song to play"), Theme::TYPE_BODY, Theme::TEXT, { 0, -410 });
    return list;
}

void DrawSongList(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    Renderer& renderer = Renderer::Attach(*bench.engine);
    ScrollList& list = BuildSongScreen(*bench.engine);
    list.GetGameObject().GetComponent<ClipRect>()->SetEnabled(state.range(0) != 0);
    bench.Frame(); // renders the texts once, outside the measurement
    for (auto _ : state)
        renderer.DrawFrame();
    state.counters["draws"] = renderer.DrawCallsLastFrame();
}
// Argument: rows clipped to the list (1) or not (0).
BENCHMARK(DrawSongList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same screen drawn with the player's accessibility choice: as designed (0), in high
// contrast (1), at 150 % text, each label finding its room (2), and both (3).
void DrawSongListAccessible(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    Renderer& renderer = Renderer::Attach(*bench.engine);
    BuildSongScreen(*bench.engine);
    bench.engine->SetAccessibility({ .highContrast = (state.range(0) & 1) != 0, .textScalePercent = (state.range(0) & 2) != 0 ? 150 : 100 });
    bench.Frame();
    for (auto _ : state)
        renderer.DrawFrame();
    state.counters["draws"] = renderer.DrawCallsLastFrame();
}
BENCHMARK(DrawSongListAccessible)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void TraceUnchangedFrame(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    Renderer::Attach(*bench.engine);
    BuildSongScreen(*bench.engine);
    UiTrace& trace = UiTrace::Attach(*bench.engine, bench.data / "ui.jsonl");
    bench.Frame();
    for (auto _ : state)
        trace.Capture();
    state.counters["lines"] = trace.LinesWritten();
}
BENCHMARK(TraceUnchangedFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
