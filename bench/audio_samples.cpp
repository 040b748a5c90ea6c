// The cost of the 88 piano samples: how long decoding all of them takes and how much memory
// they hold once decoded into the device's format; and how SDL's dummy driver paces its mix
// passes, which every latency measurement in the headless harness rests on.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipDecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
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
        clips.clear(); // freeing is not part of loading
        state.ResumeTiming();
    }
    state.counters["decoded_MiB"] = static_cast<double>(decodedBytes) / (1024.0 * 1024.0);
    state.counters["audio_s"] = seconds;
    state.counters["ms_per_sample"] = 1000.0 * loadSeconds / (88.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(LoadAllPianoSamples)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same 88 samples on the game's worker threads: the wall time until the last one is ready,
// and how much of it the main thread spends picking them up (its only share of the work).
void DecodePianoSamplesOffTheMainThread(benchmark::State& state)
{
    const auto device = OpenHeadless();
    if (device == nullptr) {
        state.SkipWithError("no audio device");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (int key = 21; key <= 108; ++key)
        files.emplace_back(std::string(PELLORA_ASSETS_DIR) + "/Piano/" + std::to_string(key) + ".ogg");
    double mainThreadSeconds = 0.0;
    double longestPickUp = 0.0;
    for (auto _ : state) {
        Velto::Platform::ClipDecoder decoder(*device, files);
        std::vector<std::shared_ptr<AudioClip>> clips;
        while (!decoder.Done()) {
            const auto start = std::chrono::steady_clock::now();
            for (auto& [index, clip] : decoder.TakeFinished())
                clips.push_back(std::move(clip));
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            mainThreadSeconds += spent;
            longestPickUp = std::max(longestPickUp, spent);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        benchmark::DoNotOptimize(clips.data());
        state.PauseTiming();
        clips.clear();
        state.ResumeTiming();
    }
    state.counters["main_thread_ms"] = 1000.0 * mainThreadSeconds / static_cast<double>(state.iterations());
    state.counters["longest_pickup_ms"] = 1000.0 * longestPickUp;
}
BENCHMARK(DecodePianoSamplesOffTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
