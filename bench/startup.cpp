// The game's start-up on the real clock, as the executable runs it headless: frames paced at 60 a
// second from the first one (the splash) to the first frame of the home screen, with the sound
// card's dummy driver decoding and mixing for real. Reports the longest frame while the splash
// shows (its goal: one frame's 16.7 ms), the time to the first frame and to home.

#include "bench/BenchEngine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/host/SdlSession.h"
#include "platform/render/Renderer.h"
#include "platform/scenestack/SceneStack.h"
#include "tilegame/screens/GameStart.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace Velto;
using Clock = std::chrono::steady_clock;

void StartUpToHome(benchmark::State& state)
{
    Platform::SdlSession sdl(Platform::Display::Headless);
    double longestSplashFrame = 0, firstFrame = 0, home = 0;
    int splashFrames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Bench::BenchEngine bench(Bench::BenchClock::Real);
        Platform::Engine& engine = *bench.engine;
        engine.SetTargetFrameRate(60);
        Platform::Renderer::Attach(engine, nullptr);
        Platform::AudioDeviceSettings audio;
        audio.driver = "dummy";
        Platform::AttachAudio(engine, audio);
        Pellora::RegisterGame(engine);
        engine.LoadSceneNow(Pellora::GAME_SCENE);
        const auto since = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        for (int frame = 0;; ++frame) {
            const auto frameStart = Clock::now();
            engine.RunFrame();
            const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (frame == 0)
                firstFrame = since();
            Platform::SceneStack* kit = Platform::SceneStack::Find(engine);
            const std::string screen = kit ? kit->CurrentScreen() : std::string();
            if (screen == "HomeUI") {
                home = since();
                break;
            }
            // The first frame builds the splash itself; the frames after it are the ones that show.
            if (frame > 0) {
                longestSplashFrame = std::max(longestSplashFrame, took);
                ++splashFrames;
            }
            if (since() > 20) {
                state.SkipWithError("home did not open within 20 s");
                return;
            }
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
    }
    state.counters["first_frame_ms"] = 1000 * firstFrame;
    state.counters["home_ms"] = 1000 * home;
    state.counters["longest_splash_frame_ms"] = 1000 * longestSplashFrame;
    state.counters["splash_frames"] = splashFrames;
}
BENCHMARK(StartUpToHome)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
