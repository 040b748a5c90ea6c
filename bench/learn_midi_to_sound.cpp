// A MIDI keyboard's note-on to its sound in the Learn mode, through the whole game as it runs:
// the real frame loop (Application, headless, 60 frames a second on the real clock), the Learn
// scene on a catalog song waiting in Wait for me, the real audio device (SDL's dummy driver,
// which paces its mix like a sound card) with the chosen buffer, the engine-voice back end and
// the shipped samples. Each note-on is pushed into the MIDI input queue from another thread at a
// random moment of the frame, exactly as a device's callback does; measured from the push to the
// end of the mix pass holding the first audible sample, plus one device buffer for that pass to
// reach the speaker. The key pressed is one the song does not want, so the song keeps waiting
// and nothing but the player's note sounds. Prints the median and the worst.
//
//     build/release/bench/learn_midi_to_sound [--presses N] [--buffer FRAMES]

#include "bench/LatencyOptions.h"
#include "bench/MixProbe.h"
#include "content/AudioManager.h"
#include "content/MidiPlayer.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnScreen.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Singleton.h"
#include "platform/host/Application.h"
#include "platform/midiin/MidiInput.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

using namespace Velto;
using namespace Velto::Platform;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr std::uint8_t WRONG_KEY = 100; // no catalog song's first chord holds it

// Pushes one note-on at a random moment once asked, from its own thread, as a device would.
class Poster {
public:
    Poster(MidiInputQueue& midi, MixCapture& capture) : midi(midi), capture(capture), thread([this] { Run(); }) {}
    ~Poster()
    {
        {
            const std::lock_guard guard(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }
    void Ask()
    {
        {
            const std::lock_guard guard(mutex);
            asked = true;
            posted.reset();
        }
        changed.notify_all();
    }
    std::optional<std::pair<WallClock::time_point, std::int64_t>> TakePosted()
    {
        const std::lock_guard guard(mutex);
        return std::exchange(posted, std::nullopt);
    }
    void Release() { midi.Push(std::vector<std::uint8_t> { 0x80, WRONG_KEY, 0 }); }

private:
    void Run()
    {
        std::mt19937 random(26);
        std::uniform_int_distribution<int> phase(0, 16667);
        std::unique_lock guard(mutex);
        for (;;) {
            changed.wait(guard, [&] { return stopping || asked; });
            if (stopping)
                return;
            asked = false;
            guard.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::int64_t silentUpTo = capture.MixedFrames();
            std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
            const auto at = WallClock::now();
            midi.Push(std::vector<std::uint8_t> { 0x90, WRONG_KEY, 100 });
            guard.lock();
            posted = { at, silentUpTo };
        }
    }

    MidiInputQueue& midi;
    MixCapture& capture;
    std::mutex mutex;
    std::condition_variable changed;
    bool asked { false };
    bool stopping { false };
    std::optional<std::pair<WallClock::time_point, std::int64_t>> posted;
    std::thread thread;
};

} // namespace

int main(int argc, char** argv)
{
    auto [options, presses] = Bench::LatencyRunFrom(argc, argv, "pellora-learn-midi-to-sound");

    std::unique_ptr<Poster> poster;
    std::optional<std::pair<WallClock::time_point, std::int64_t>> press; // posted, not yet heard
    std::vector<double> latencies;
    bool waitingForSound = false;
    int unheard = 0;
    Application application(options);
    application.Run(
        [&](Engine& engine) {
            // The engine voices can be stopped between presses, so one note's tail never hides the next attack.
            engine.Prefs().SetInt(Utils::AudioManager::AUDIO_TYPE, 1);
            engine.Prefs().SetInt(Learn::PREF_LEARN_MODE, 0);
            Learn::RegisterLearn(engine, { std::filesystem::path(PELLORA_SONGS_DIR) / "jingle-bells.mid", -1, {} }, { [&engine] { engine.Quit(); } });
            engine.AddFrameHook(FramePhase::Render, [&] {
                AudioDevice* device = engine.GetService<AudioDevice>();
                const auto* view = engine.FindObjectOfType<Learn::FallingNotesView>();
                if (!device || !view || !view->session || !view->session->Waiting() || !Singleton<Pellora::MidiPlayer>::Instance().IsInitialized())
                    return;
                MixCapture& capture = device->Capture();
                if (!poster) {
                    capture.StartRecording(10);
                    poster = std::make_unique<Poster>(MidiInput::Find(engine)->Queue(), capture);
                }
                if (!waitingForSound) {
                    for (auto* voice : Singleton<Utils::AudioManager>::Instance().sfxPlayers)
                        voice->Stop();
                    poster->Ask();
                    waitingForSound = true;
                    return;
                }
                if (!press)
                    press = poster->TakePosted();
                if (!press)
                    return;
                const std::int64_t heard = Bench::FirstAudibleFrame(capture, press->second, capture.MixedFrames() - press->second);
                const auto mixedAt = heard >= 0 ? capture.MixedAt(heard) : std::nullopt;
                if (!mixedAt && WallClock::now() - press->first < std::chrono::seconds(1))
                    return;
                if (mixedAt)
                    latencies.push_back(std::chrono::duration<double, std::milli>(*mixedAt - press->first).count()
                        + 1000.0 * capture.LastPassFrames() / device->Frequency());
                else
                    ++unheard;
                poster->Release();
                press.reset();
                waitingForSound = false;
                if (static_cast<int>(latencies.size()) + unheard >= presses) {
                    std::sort(latencies.begin(), latencies.end());
                    if (latencies.empty())
                        std::printf("no note-on was heard\n");
                    else
                        std::printf("Learn mode MIDI note-on to sound over %zu presses (%d unheard), %d-frame buffer at %d Hz: median %.1f ms, worst "
                                    "%.1f ms\n",
                            latencies.size(), unheard, device->BufferFrames(), device->Frequency(), latencies[latencies.size() / 2],
                            latencies.back());
                    poster.reset();
                    engine.Quit();
                }
            });
        },
        Learn::LEARN_SCENE);
    poster.reset();
    std::filesystem::remove_all(options.dataDir);
    return latencies.empty() ? 1 : 0;
}
