// The cost of the 88 piano samples: how long decoding all of them takes and how much memory
// they hold once decoded into the device's format; and how SDL's dummy driver paces its mix
// passes, which every latency measurement in the headless harness rests on.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Velto::Platform::AudioClip;
using Velto::Platform::AudioDevice;

std::unique_ptr<AudioDevice> OpenHeadless()
{
    Velto::Platform::AudioDeviceSettings settings;
    settings.driver = "dummy";
    return AudioDevice::Open(settings);
}

void LoadAllPianoSamples(benchmark::State& state)
{
    const auto device = OpenHeadless();
    if (device == nullptr) {
        state.SkipWithError("no audio device");
        return;
    }
    std::size_t decodedBytes = 0;
    double seconds = 0.0;
    double loadSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<AudioClip>> clips;
        clips.reserve(88);
        for (int key = 21; key <= 108; ++key)
            clips.push_back(AudioClip::FromFile(*device, std::string(PELLORA_ASSETS_DIR) + "/Piano/" + std::to_string(key) + ".ogg"));
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        decodedBytes = 0;
        seconds = 0.0;
        for (const auto& clip : clips) {
            if (clip == nullptr) {
                state.SkipWithError("a sample failed to load");
                return;
            }
            decodedBytes += clip->DecodedBytes();
            seconds += clip->Length();
        }
        benchmark::DoNotOptimize(clips.data());
        state.PauseTiming();
        clips.clear();  // freeing is not part of loading
        state.ResumeTiming();
    }
    state.counters["decoded_MiB"] = static_cast<double>(decodedBytes) / (1024.0 * 1024.0);
    state.counters["audio_s"] = seconds;
    state.counters["ms_per_sample"] = 1000.0 * loadSeconds / (88.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(LoadAllPianoSamples)->Unit(benchmark::kMillisecond)->Iterations(5);

// Wall time per mix pass and how fast the dummy driver mixes compared with real time
// (above 1: faster than a sound card would ask for the audio).
void DummyDriverPacing(benchmark::State& state)
{
    const auto device = OpenHeadless();
    if (device == nullptr) {
        state.SkipWithError("no audio device");
        return;
    }
    auto& capture = device->Capture();
    capture.WaitUntilMixed(capture.MixedFrames() + 1, std::chrono::seconds(5));
    const int passFrames = device->BufferFrames();
    constexpr int PASSES = 200;
    double wallSeconds = 0.0, audioSeconds = 0.0;
    for (auto _ : state) {
        const std::int64_t from = capture.MixedFrames();
        const auto start = std::chrono::steady_clock::now();
        if (!capture.WaitUntilMixed(from + std::int64_t { PASSES } * passFrames, std::chrono::seconds(10))) {
            state.SkipWithError("the mixer stalled");
            return;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        audioSeconds += static_cast<double>(capture.MixedFrames() - from) / device->Frequency();
    }
    state.counters["pass_frames"] = passFrames;
    state.counters["ms_per_pass"] = 1000.0 * wallSeconds / (PASSES * static_cast<double>(state.iterations()));
    state.counters["audio_per_wall"] = audioSeconds / wallSeconds;
}
BENCHMARK(DummyDriverPacing)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
