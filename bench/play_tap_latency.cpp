// Tap-to-sound latency through the real touch path of the game screen: a touch on the next note
// at its drawn screen position goes to the engine's input, the note controller judges it in the
// next frame, the note sounds its tile through MidiPlayer, and the mix is watched for the first
// audible sample. A real engine on the real clock at 60 frames a second, a real audio device
// (SDL's dummy driver, which paces its mix like a sound card), the engine-voice back end and the
// shipped samples. The touch comes at a random moment within a frame, as a finger does.
// Prints the median and the worst case in milliseconds, one device buffer to the speaker included.
//
//     build/release/bench/play_tap_latency [--buffer FRAMES] [--taps N]

#include "bench/MixProbe.h"
#include "bench/play_support.h"
#include "content/AudioManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Singleton.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace Velto;
using namespace Velto::Platform;
using Pellora::PelloraGamePlay;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr auto FRAME = std::chrono::microseconds(16667);

} // namespace

int main(int argc, char** argv)
{
    AudioDeviceSettings settings;
    settings.driver = "dummy";
    int taps = 100;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--buffer") == 0)
            settings.bufferFrames = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--taps") == 0)
            taps = std::max(1, std::atoi(argv[i + 1]));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_AUDIO);
    std::vector<double> latencies;
    int judged = 0;
    {
        Bench::PlayRig rig(540, 960, "jingle-bells");
        Engine& engine = *rig.engine;
        // The engine voices can be stopped between taps, so one tap's tail never hides the next attack.
        engine.Prefs().SetInt(Utils::AudioManager::AUDIO_TYPE, 1);
        if (!AttachAudio(engine, settings)) {
            std::fprintf(stderr, "no audio device\n");
            return 1;
        }
        AudioDevice& device = *engine.GetService<AudioDevice>();
        Pellora::MidiPlayer& player = Singleton<Pellora::MidiPlayer>::Instance();
        player.Initialize();
        while (!player.IsInitialized())
            rig.Frame();
        // The stepped clock keeps the game's time; the frames themselves are paced by the wall clock.
        MixCapture& capture = device.Capture();
        capture.StartRecording(10);
        std::mt19937 random(5);
        std::uniform_int_distribution<int> phase(0, 16000);

        for (int tap = 0; tap < taps && rig.Playing(); ++tap) {
            // Wait, playing frames, for the next note to come well into view.
            Pellora::NoteSimple* next = nullptr;
            for (int wait = 0; wait < 600; ++wait) {
                next = rig.controller->GetLastNoteCanTouch();
                const float bottom = rig.controller->ScreenBottomInTrack();
                if (next && next->GetTransform().LocalPosition().y < bottom + 500 && next->GetTransform().LocalPosition().y + 480 > bottom + 150)
                    break;
                std::this_thread::sleep_for(FRAME);
                rig.Frame();
            }
            if (!next || next->isLongNote || next->data == nullptr || next->data->notes.empty() || next->data->soundDelay > 0) {
                // Long notes and delayed partners are played by the rig's player (finger 0), untimed.
                rig.PlayFrame();
                --tap;
                continue;
            }
            for (auto* voice : Singleton<Utils::AudioManager>::Instance().sfxPlayers)
                voice->Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::int64_t silentUpTo = capture.MixedFrames();

            const Vec3 corner = next->GetTransform().LocalPosition();
            const Vec2 point = rig.controller->TrackToScreen(
                { corner.x + 136, std::max(corner.y + 100, rig.controller->ScreenBottomInTrack() + 30) });
            auto nextFrame = WallClock::now() + FRAME;
            std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
            const auto touched = WallClock::now();
            engine.GetInput().PointerDown(1, point);
            std::int64_t heard = -1;
            bool released = false;
            while (heard < 0 && WallClock::now() - touched < std::chrono::seconds(1)) {
                std::this_thread::sleep_until(nextFrame);
                nextFrame += FRAME;
                rig.Frame();
                if (!released) {
                    engine.GetInput().PointerUp(1, point);
                    released = true;
                }
                heard = Velto::Bench::FirstAudibleFrame(capture, silentUpTo, capture.MixedFrames() - silentUpTo);
            }
            if (next->isFinish)
                ++judged;
            const auto mixedAt = heard >= 0 ? capture.MixedAt(heard) : std::nullopt;
            if (!mixedAt)
                continue;
            const double toSpeaker = 1000.0 * capture.LastPassFrames() / device.Frequency();
            latencies.push_back(std::chrono::duration<double, std::milli>(*mixedAt - touched).count() + toSpeaker);
        }
        if (latencies.empty()) {
            std::fprintf(stderr, "no tap was heard\n");
            return 1;
        }
        std::sort(latencies.begin(), latencies.end());
        std::printf("touch-to-sound latency through the game screen over %zu taps (%d judged as hits), %d-frame buffer at %d Hz: "
                    "median %.1f ms, worst %.1f ms\n",
            latencies.size(), judged, device.BufferFrames(), device.Frequency(), latencies[latencies.size() / 2], latencies.back());
    }
    SDL_Quit();
    return 0;
}
