// A window dragged between portrait and landscape: the frame in which the tile game's home, its
// menu bars and the daily reward over them are built again for the new shape, against a frame of
// the same screens at an unchanged size. The whole game runs in-process on the headless harness
// and draws with its software renderer.

#include "progression/SceneManager.h"
#include "tests/e2e/GameRoad.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Velto;
using Velto::Testing::GameRoad;
using Velto::Testing::GameRoadOptions;

void OpenHome(GameRoad& road)
{
    road.StartGame();
    Pellora::SceneManager::Instance().LoadMenu();
    Pellora::SceneManager::Instance().OpenScene(Pellora::Scenes::HomeUI, {}, Pellora::SceneChange::Instant);
    road.Harness().Step(120); // the daily reward opens over it, and everything comes to rest
}

void BM_FrameAtANewShape(benchmark::State& state)
{
    GameRoad road(GameRoadOptions { .songServer = false });
    OpenHome(road);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        road.Engine().SetScreenSize(wide ? Platform::Vec2 { 1280, 720 } : Platform::Vec2 { 540, 960 });
        road.Harness().Step();
    }
    state.counters["popups"] = static_cast<double>(road.Kit().OpenPopups().size());
}
BENCHMARK(BM_FrameAtANewShape)->Unit(benchmark::kMillisecond);

void BM_FrameAtTheSameShape(benchmark::State& state)
{
    GameRoad road(GameRoadOptions { .songServer = false });
    OpenHome(road);
    for (auto _ : state)
        road.Harness().Step();
}
BENCHMARK(BM_FrameAtTheSameShape)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
