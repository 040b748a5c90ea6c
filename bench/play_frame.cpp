// The tile run's cost per frame during play, without drawing: touch reading, judging, moving the
// view, recycling notes and placing rows, with every other component of the game screen (the
// particles, the strips, the score). A player taps each next note through the real touch input.
// Counts the allocations made per frame once the pools exist, with and without the piano
// sounding the taps (the piano player starts a routine per note it delays).
//
//     build/release/bench/play_frame

#include "bench/AllocationCounter.h"
#include "bench/DummyAudioMain.h"
#include "bench/play_support.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Singleton.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <new>

namespace {

using Velto::Bench::PlayRig;

void PlayFrames(benchmark::State& state, const char* storeID, bool piano)
{
    PlayRig rig(540, 960, storeID);
    if (piano) {
        Velto::Platform::AudioDeviceSettings settings;
        settings.driver = "dummy";
        Velto::Platform::AttachAudio(*rig.engine, settings);
        auto& player = Velto::Platform::Singleton<Velto::Pellora::MidiPlayer>::Instance();
        player.Initialize();
        for (int i = 0; i < 600 && !player.IsInitialized(); ++i)
            rig.Frame();
    }
    // Warm up: the pools, the lists and the caches reach their working size.
    for (int i = 0; i < 600; ++i)
        rig.PlayFrame();
    long long frames = 0;
    int restarts = 0;
    const int tapsBefore = rig.tapper->Taps();
    const long long before = Velto::Bench::Allocations();
    for (auto _ : state) {
        rig.PlayFrame();
        ++frames;
        if (!rig.Playing()) {
            state.PauseTiming();
            ++restarts;
            rig.StartRun();
            state.ResumeTiming();
        }
    }
    const long long made = Velto::Bench::Allocations() - before;
    state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.counters["taps/s"] = static_cast<double>(rig.tapper->Taps() - tapsBefore) / (static_cast<double>(frames) / 60.0);
    state.counters["lost runs"] = restarts;
}

void BM_PlayFrameSilent(benchmark::State& state) { PlayFrames(state, "ode-to-joy", false); }
void BM_PlayFrameSilentLongNotes(benchmark::State& state) { PlayFrames(state, "canon-in-d", false); }
void BM_PlayFrameWithPiano(benchmark::State& state) { PlayFrames(state, "ode-to-joy", true); }

BENCHMARK(BM_PlayFrameSilent)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PlayFrameSilentLongNotes)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PlayFrameWithPiano)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return Velto::Bench::RunBenchmarksOnDummyAudio(argc, argv); }
