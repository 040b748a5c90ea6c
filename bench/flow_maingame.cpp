// From entering the game screen to the start tile being tappable, for a song the game downloads:
// on a cold cache (nothing stored: download, parse, tile building) and a warm one (the stored
// copy read through file:// and the cached tiles, after a restart). The whole game runs
// in-process on the headless harness without drawing, with the song server on loopback.
//
// The time is split in three: the fixed waits of the flow, which pass on the game's clock
// (counted here in game seconds, not slept); the real time spent waiting for the server between
// frames; and our own work, the real time spent inside the frames. The benchmark's time is the
// last one.

#include "platform/net/EngineWeb.h"
#include "progression/SceneManager.h"
#include "tests/e2e/GameRoad.h"
#include "tilegame/screens/game/MainGameSceneController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace Velto;
using Velto::Testing::GameRoad;
using Velto::Testing::GameRoadOptions;
using Clock = std::chrono::steady_clock;

// The flow's own waits on this road: navigation's pause for the menu's life animation, the start
// routine's first wait, and the run controller's loading wait before the start tile answers.
constexpr double FIXED_WAITS_SECONDS = Pellora::SceneManager::MAIN_GAME_DELAY_SECONDS + Pellora::MainGameSceneController::START_DELAY + 0.5;

struct Entry {
    double work { 0 };
    double network { 0 };
    double game { 0 };
    double longestFrame { 0 };
    double screenBuild { 0 }; // the frame that built and showed the screen
    int frames { 0 };
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

Entry EnterMainGame(GameRoad& road, const Pellora::SongDataModel& song)
{
    Entry entry;
    Platform::Engine& engine = road.Engine();
    const double gameStart = engine.RealtimeNow();
    const auto open = Clock::now();
    road.OpenMainGame(song);
    entry.work += Since(open);
    while (!road.StartTileTappable()) {
        if (++entry.frames > 5000)
            throw std::runtime_error("the start tile never became tappable");
        if (Platform::Web(engine).InFlightCount() > 0) {
            const auto wait = Clock::now();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            entry.network += Since(wait);
        }
        const bool shown = road.Kit().CurrentScreen() == "MainGame";
        const auto frame = Clock::now();
        road.Harness().Step();
        const double spent = Since(frame);
        if (!shown && road.Kit().CurrentScreen() == "MainGame")
            entry.screenBuild = spent;
        entry.work += spent;
        entry.longestFrame = std::max(entry.longestFrame, spent);
    }
    entry.game = engine.RealtimeNow() - gameStart;
    return entry;
}

void Report(benchmark::State& state, const Entry& total, int runs)
{
    state.counters["fixed_waits_s"] = FIXED_WAITS_SECONDS;
    state.counters["game_s"] = total.game / runs;
    state.counters["frames"] = static_cast<double>(total.frames) / runs;
    state.counters["network_ms"] = 1000 * total.network / runs;
    state.counters["work_ms"] = 1000 * total.work / runs;
    state.counters["longest_frame_ms"] = 1000 * total.longestFrame;
    state.counters["screen_build_ms"] = 1000 * total.screenBuild / runs;
}

void Add(Entry& total, const Entry& one)
{
    total.work += one.work;
    total.network += one.network;
    total.game += one.game;
    total.frames += one.frames;
    total.screenBuild += one.screenBuild;
    total.longestFrame = std::max(total.longestFrame, one.longestFrame);
}

void BM_EnterMainGameColdCache(benchmark::State& state)
{
    Entry total;
    int runs = 0;
    for (auto _ : state) {
        GameRoad road(GameRoadOptions { .renderer = false });
        road.StartGame();
        const Entry entry = EnterMainGame(road, road.CatalogSong("auld-lang-syne"));
        state.SetIterationTime(entry.work);
        Add(total, entry);
        ++runs;
    }
    Report(state, total, runs);
}

void BM_EnterMainGameWarmCache(benchmark::State& state)
{
    Entry total;
    int runs = 0;
    for (auto _ : state) {
        GameRoad road(GameRoadOptions { .renderer = false });
        road.StartGame();
        EnterMainGame(road, road.CatalogSong("auld-lang-syne"));
        road.Restart();
        const Entry entry = EnterMainGame(road, road.CatalogSong("auld-lang-syne"));
        state.SetIterationTime(entry.work);
        Add(total, entry);
        ++runs;
    }
    Report(state, total, runs);
}

BENCHMARK(BM_EnterMainGameColdCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EnterMainGameWarmCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
