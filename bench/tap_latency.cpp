// Tap-to-sound latency: a real engine on the real clock at 60 frames a second, a real audio
// device (SDL's dummy driver, which paces its mix like a sound card), the engine-voice back end
// and the shipped samples.
// For each of 200 taps it measures from the frame in which the tile's notes are handed to
// MidiPlayer::PlayPianoNotes to the first non-silent sample of the mix, plus one device buffer
// for the trip to the speaker. Prints the median and the worst case in milliseconds.
//
//     build/release/bench/tap_latency [--buffer FRAMES]

#include "bench/MixProbe.h"
#include "content/AudioManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

using namespace Velto::Platform;
using namespace Velto::Pellora;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr int TAPS = 200;
constexpr auto FRAME = std::chrono::microseconds(16667);

} // namespace

int main(int argc, char** argv)
{
    AudioDeviceSettings settings;
    settings.driver = "dummy";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--buffer") == 0)
            settings.bufferFrames = std::atoi(argv[i + 1]);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_AUDIO);
    auto dataPath = std::filesystem::temp_directory_path() / "pellora-tap-latency";
    {
        EngineOptions options;
        options.dataPath = dataPath;
        options.assetsPath = PELLORA_ASSETS_DIR;
        Engine engine(options);
        // The engine voices can be stopped between taps, so one tap's tail never hides the next attack.
        engine.Prefs().SetInt(Velto::Utils::AudioManager::AUDIO_TYPE, 1);
        if (!AttachAudio(engine, settings)) {
            std::fprintf(stderr, "no audio device\n");
            return 1;
        }
        AudioDevice& device = *engine.GetService<AudioDevice>();
        MidiPlayer& player = Singleton<MidiPlayer>::Instance();
        player.Initialize();
        while (!player.IsInitialized())
            engine.RunFrame();
        MixCapture& capture = device.Capture();
        capture.StartRecording(10);

        const std::vector<NoteData> tile { { 0, 60, 0.3f, 0, 0, 1 } };
        std::vector<double> latencies;
        for (int tap = 0; tap < TAPS; ++tap) {
            // Let the previous note fade so its tail is not taken for the new attack.
            std::this_thread::sleep_for(std::chrono::milliseconds(tap == 0 ? 100 : 40));
            for (auto* voice : Singleton<Velto::Utils::AudioManager>::Instance().sfxPlayers)
                voice->Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::int64_t silentUpTo = capture.MixedFrames();
            const auto tapped = WallClock::now();
            player.PlayPianoNotes(&tile, 1.0f, true, 0);
            std::int64_t heard = -1;
            // The tap was handled in this frame; the frame loop runs the next one a frame later.
            for (auto next = tapped; heard < 0 && WallClock::now() - tapped < std::chrono::seconds(1);) {
                next += FRAME;
                std::this_thread::sleep_until(next);
                engine.RunFrame();
                heard = Velto::Bench::FirstAudibleFrame(capture, silentUpTo, capture.MixedFrames() - silentUpTo);
            }
            auto mixedAt = heard >= 0 ? capture.MixedAt(heard) : std::nullopt;
            if (!mixedAt)
                continue;
            const double toSpeaker = 1000.0 * capture.LastPassFrames() / device.Frequency();
            latencies.push_back(std::chrono::duration<double, std::milli>(*mixedAt - tapped).count() + toSpeaker);
        }
        if (latencies.empty()) {
            std::fprintf(stderr, "no tap was heard\n");
            return 1;
        }
        std::sort(latencies.begin(), latencies.end());
        std::printf("tap latency over %zu taps, %d-frame buffer at %d Hz: median %.1f ms, worst %.1f ms\n", latencies.size(), device.BufferFrames(),
            device.Frequency(), latencies[latencies.size() / 2], latencies.back());
    }
    std::filesystem::remove_all(dataPath);
    SDL_Quit();
    return 0;
}
