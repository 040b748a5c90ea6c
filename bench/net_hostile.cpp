// The game screen against hostile song servers, the whole game in-process on the headless
// harness with frames paced in real time (60 a second), as a player would meet them:
//   - an endless body: the peak resident memory of the process while the download runs, and how
//     far it got before "Song file too large";
//   - a server trickling one byte every 1.5 s (never quiet for the 15 s stall time-out): the real
//     time from entering the screen to "Request timed out".
// Each runs once; the figures are counters. Run from a Release build: sanitizers inflate memory.

#include "content/LevelLoader.h"
#include "tests/e2e/GameRoad.h"
#include "tests/support/LoopbackHttp.h"
#include "tilegame/screens/game/MainGameSceneController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace {

using namespace Velto;
using Clock = std::chrono::steady_clock;
using UIState = Pellora::MainGameSceneController::UIState;

double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Outcome {
    double seconds { 0 };
    double residentBeforeMb { 0 };
    double peakResidentMb { 0 };
    UIState state { UIState::Initialized };
};

// Opens the game screen on `url` and steps frames in real time until the download fails.
Outcome EnterAndWaitForTheError(const std::string& url, double limitSeconds)
{
    Testing::GameRoad road(Testing::GameRoadOptions { .songServer = false, .renderer = false });
    road.StartGame();
    Pellora::SongDataModel song = road.CatalogSong("auld-lang-syne");
    song.songURL = url;
    Outcome outcome;
    outcome.residentBeforeMb = ResidentMegabytes();
    outcome.peakResidentMb = outcome.residentBeforeMb;
    const auto start = Clock::now();
    road.OpenMainGame(song);
    auto nextFrame = start;
    for (;;) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
        road.Harness().Step();
        outcome.peakResidentMb = std::max(outcome.peakResidentMb, ResidentMegabytes());
        const Pellora::MainGameSceneController* screen = road.Screen();
        outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if ((screen && screen->currentState == UIState::DownloadError) || outcome.seconds > limitSeconds) {
            outcome.state = screen ? screen->currentState : UIState::Initialized;
            return outcome;
        }
    }
}

void BM_EndlessBody(benchmark::State& state)
{
    Testing::LoopbackHttp server;
    for (auto _ : state) {
        const Outcome outcome = EnterAndWaitForTheError(server.Url("/endless"), 60);
        state.SetIterationTime(outcome.seconds);
        state.counters["resident_before_MB"] = outcome.residentBeforeMb;
        state.counters["peak_resident_MB"] = outcome.peakResidentMb;
        state.counters["bound_MB"] = static_cast<double>(Pellora::LevelLoader::MAX_SONG_FILE_BYTES) / (1024 * 1024);
        if (outcome.state != UIState::DownloadError)
            state.SkipWithError("the download never failed");
    }
}

void BM_TricklingServer(benchmark::State& state)
{
    Testing::LoopbackHttp server;
    server.dripGapMs = 1500;
    for (auto _ : state) {
        const Outcome outcome = EnterAndWaitForTheError(server.Url("/drip"), 120);
        state.SetIterationTime(outcome.seconds);
        state.counters["seconds_to_error"] = outcome.seconds;
        if (outcome.state != UIState::DownloadError)
            state.SkipWithError("the download never failed");
    }
}

BENCHMARK(BM_EndlessBody)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TricklingServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
