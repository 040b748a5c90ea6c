// The drift between what the player hears and where the notes are, over a whole song: the
// timeline game runs on the real clock at 60 frames a second with the recording on a sound card
// (SDL's dummy driver, which mixes in real time), and every frame compares the notes' song
// clock with the recording's playback position. For comparison it also sums the frame times,
// the clock the notes would follow without the recording. Takes the song's length to run.
//
//     build/release/bench/timeline_drift

#include "bench/BenchEngine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace Velto;

void BM_TimelineDrift(benchmark::State& state)
{
    Bench::BenchEngine rig(Bench::BenchClock::Real);
    Platform::Engine& engine = *rig.engine;
    Platform::AudioDeviceSettings settings;
    settings.driver = "dummy";
    if (!Platform::AttachAudio(engine, settings)) {
        state.SkipWithError("no sound card, not even SDL's dummy one");
        return;
    }
    Ovo::TimelineScene::Register(engine, "Can-Can");
    engine.LoadSceneNow(Ovo::TimelineScene::NAME);
    std::vector<double> drift;
    double frameTimeClock = 0;
    double frameTimeDrift = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto frame = std::chrono::microseconds(16667);
        auto next = Clock::now();
        engine.RunFrame();
        Ovo::Timeline* timeline = Ovo::Timeline::instance();
        while (timeline && timeline->IsPlaying()) {
            next += frame;
            std::this_thread::sleep_until(next);
            engine.RunFrame();
            frameTimeClock += engine.GetTime().deltaTime;
            if (const auto position = timeline->RecordingPosition()) {
                drift.push_back(std::abs(timeline->SongTime() - *position));
                frameTimeDrift = std::abs(frameTimeClock - *position);
            }
        }
    }
    std::sort(drift.begin(), drift.end());
    if (drift.empty())
        return;
    double sum = 0;
    for (double d : drift)
        sum += d;
    state.counters["frames"] = static_cast<double>(drift.size());
    state.counters["mean drift ms"] = 1000 * sum / static_cast<double>(drift.size());
    state.counters["p99 drift ms"] = 1000 * drift[drift.size() * 99 / 100];
    state.counters["max drift ms"] = 1000 * drift.back();
    state.counters["frame-time clock drift at end ms"] = 1000 * frameTimeDrift;
}

} // namespace

BENCHMARK(BM_TimelineDrift)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
