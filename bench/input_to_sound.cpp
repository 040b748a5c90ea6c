// Touch-, key- and MIDI-to-sound latency through the whole game as it runs: the real frame loop
// (Application, headless, 60 frames a second on the real clock), the --play mode's game screen on
// a catalog song, the real audio device (SDL's dummy driver, which paces its mix like a sound
// card) with the chosen buffer, the engine-voice back end and the shipped samples.
//
// Each press is posted the way the system's input would post it, from another thread at a random
// moment of the frame: a finger down on the next tile (SDL_FINGERDOWN), that tile's column key
// (SDL_KEYDOWN), or a note-on pushed into the MIDI input queue exactly as a device's callback
// does. Measured: from the moment the event is posted to the end of the mix pass holding the first
// audible sample of the tile's sound, plus one device buffer for that pass to reach the speaker.
// Long tiles and tiles whose sound is delayed are played untimed. Prints the median and the worst
// of each input. With --window the game runs in a window (under xvfb-run on a machine without a
// display), where the loop sleeps in SDL's own wait and a push from another thread wakes it
// through the display's connection; the sound card stays SDL's dummy one.
//
//     build/release/bench/input_to_sound [--presses N] [--buffer FRAMES] [--window]

#include "app/playmode/PlayMode.h"
#include "bench/LatencyOptions.h"
#include "bench/MixProbe.h"
#include "bench/play_support.h"
#include "content/AudioManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Singleton.h"
#include "platform/host/Application.h"
#include "platform/midiin/MidiInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace Velto;
using namespace Velto::Platform;
using Pellora::PelloraGamePlay;
using WallClock = std::chrono::steady_clock;

namespace {

enum class Kind { Touch, Key, Midi };
constexpr std::array<const char*, 3> KIND_NAMES { "touch", "key", "MIDI" };
constexpr std::array<SDL_Keycode, 4> COLUMN_KEYS { SDLK_d, SDLK_f, SDLK_j, SDLK_k };
constexpr SDL_FingerID FINGER = 1;
constexpr std::uint8_t MIDI_NOTE = 60;

// A press on its way: planned on the main thread, posted by the poster's thread.
struct Press {
    Kind kind { Kind::Touch };
    SDL_Event down {}; // touch and key: the event the system would post, and its release
    SDL_Event up {};
    std::int64_t silentUpTo { 0 };
    WallClock::time_point posted;
};

// Posts each planned press after the last tile's tail has been cut and at a random moment of
// the frame, as the system (or a MIDI device's thread) would.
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

    void Plan(const Press& press)
    {
        {
            const std::lock_guard guard(mutex);
            planned = press;
            posted.reset();
        }
        changed.notify_all();
    }
    // The press once posted, which then is no longer kept here.
    std::optional<Press> TakePosted()
    {
        const std::lock_guard guard(mutex);
        return std::exchange(posted, std::nullopt);
    }

    // Any thread.
    void Post(Press& press, bool down)
    {
        if (press.kind == Kind::Midi)
            midi.Push(std::vector<std::uint8_t> { static_cast<std::uint8_t>(down ? 0x90 : 0x80), MIDI_NOTE, 100 });
        else
            SDL_PushEvent(down ? &press.down : &press.up);
    }

private:
    void Run()
    {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> phase(0, 16667);
        std::unique_lock guard(mutex);
        for (;;) {
            changed.wait(guard, [&] { return stopping || planned.has_value(); });
            if (stopping)
                return;
            Press press = *std::exchange(planned, std::nullopt);
            guard.unlock();
            // The voices were stopped when the press was planned; a pass later the mix is silent.
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            press.silentUpTo = capture.MixedFrames();
            std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
            press.posted = WallClock::now();
            Post(press, true);
            guard.lock();
            posted = press;
        }
    }

    MidiInputQueue& midi;
    MixCapture& capture;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Press> planned;
    std::optional<Press> posted;
    bool stopping { false };
    std::thread thread;
};

// Runs after every frame on the main thread: plays the run, times the measurable tiles.
class Player {
public:
    Player(Engine& engine, int presses) : engine(engine), presses(presses) {}

    void AfterFrame()
    {
        AudioDevice* device = engine.GetService<AudioDevice>();
        auto* controller = engine.FindObjectOfType<Pellora::InGameUIController>();
        PelloraGamePlay* gameplay = controller ? controller->gameplay.Get() : nullptr;
        if (!device || !gameplay || !Singleton<Pellora::MidiPlayer>::Instance().IsInitialized())
            return;
        if (!poster) {
            device->Capture().StartRecording(10);
            poster = std::make_unique<Poster>(MidiInput::Find(engine)->Queue(), device->Capture());
        }
        if (pending) {
            Listen(*device, *gameplay);
            return;
        }
        if (ReleaseUntimed())
            return;
        if (gameplay->CurrentGameStage() != PelloraGamePlay::GameState::Playing) {
            StartRun(*gameplay);
            return;
        }
        Pellora::NoteSimple* next = controller->GetLastNoteCanTouch();
        if (!next)
            return;
        const float bottom = controller->ScreenBottomInTrack();
        const float top = controller->ScreenToTrack({ 0, engine.ScreenSize().y }).y;
        const Vec3 corner = next->GetTransform().LocalPosition();
        if (corner.y > bottom + 0.45f * (top - bottom))
            return;
        const Vec2 point = controller->TrackToScreen(
            { corner.x + Pellora::InGameUIController::tileWidth / 2, std::max(corner.y + 100, bottom + 30) });
        if (next->isLongNote || !next->data || next->data->notes.empty() || next->data->soundDelay > 0) {
            engine.GetInput().PointerDown(0, point);
            untimedPoint = point;
            held = next->isLongNote ? Pellora::NoteRef<Pellora::NoteMulti>(static_cast<Pellora::NoteMulti*>(next))
                                    : Pellora::NoteRef<Pellora::NoteMulti> {};
            untimedDown = true;
            return;
        }
        for (auto* voice : Singleton<Utils::AudioManager>::Instance().sfxPlayers)
            voice->Stop();
        const int column = std::clamp(static_cast<int>(std::lround(corner.x / Pellora::InGameUIController::tileWidth)), 0, 3);
        poster->Plan(MakePress(NextKind(), point, column));
        pending = true;
    }

    // Before the engine goes: the poster's thread reaches into it.
    void Stop() { poster.reset(); }

    bool Done() const
    {
        return std::all_of(latencies.begin(), latencies.end(),
            [&](const std::vector<double>& each) { return static_cast<int>(each.size()) >= presses; });
    }
    void Report(const AudioDevice& device) const
    {
        std::printf(
            "input-to-sound latency through the frame loop and the game screen, %d-frame buffer at %d Hz (%d lost runs, %d presses unheard):\n",
            device.BufferFrames(), device.Frequency(), lostRuns, unheard);
        for (std::size_t kind = 0; kind < latencies.size(); ++kind) {
            std::vector<double> sorted = latencies[kind];
            std::sort(sorted.begin(), sorted.end());
            if (sorted.empty())
                std::printf("  %-5s no press heard\n", KIND_NAMES[kind]);
            else
                std::printf("  %-5s over %zu presses: median %.1f ms, worst %.1f ms\n", KIND_NAMES[kind], sorted.size(), sorted[sorted.size() / 2],
                    sorted.back());
        }
    }

private:
    Press MakePress(Kind kind, Vec2 point, int column) const
    {
        Press press;
        press.kind = kind;
        if (kind == Kind::Touch) {
            press.down.type = SDL_FINGERDOWN;
            press.down.tfinger.fingerId = FINGER;
            press.down.tfinger.x = point.x / engine.ScreenSize().x;
            press.down.tfinger.y = 1 - point.y / engine.ScreenSize().y;
            press.up = press.down;
            press.up.type = SDL_FINGERUP;
        } else if (kind == Kind::Key) {
            press.down.type = SDL_KEYDOWN;
            press.down.key.keysym.sym = COLUMN_KEYS[static_cast<std::size_t>(column)];
            press.up = press.down;
            press.up.type = SDL_KEYUP;
        }
        return press;
    }

    Kind NextKind()
    {
        for (int i = 0; i < 3; ++i) {
            turn = (turn + 1) % 3;
            if (static_cast<int>(latencies[static_cast<std::size_t>(turn)].size()) < presses)
                break;
        }
        return static_cast<Kind>(turn);
    }

    void Listen(AudioDevice& device, const PelloraGamePlay& gameplay)
    {
        if (!posted)
            posted = poster->TakePosted();
        if (!posted)
            return;
        Press* press = &*posted;
        const MixCapture& capture = device.Capture();
        const std::int64_t heard = Bench::FirstAudibleFrame(capture, press->silentUpTo, capture.MixedFrames() - press->silentUpTo);
        const auto mixedAt = heard >= 0 ? capture.MixedAt(heard) : std::nullopt;
        const bool givenUp = WallClock::now() - press->posted > std::chrono::seconds(1);
        if (!mixedAt && !givenUp)
            return;
        // A press that lost the run sounded no tile.
        if (mixedAt && gameplay.CurrentGameStage() == PelloraGamePlay::GameState::Playing) {
            const double toSpeaker = 1000.0 * capture.LastPassFrames() / device.Frequency();
            latencies[static_cast<std::size_t>(press->kind)].push_back(
                std::chrono::duration<double, std::milli>(*mixedAt - press->posted).count() + toSpeaker);
        } else if (!mixedAt) {
            ++unheard;
        }
        poster->Post(*press, false);
        posted.reset();
        pending = false;
    }

    // Long tiles are held until full, other untimed ones let go a frame later.
    bool ReleaseUntimed()
    {
        if (!untimedDown)
            return false;
        if (const Pellora::NoteMulti* note = held.Get(); note && !note->isMoveComplete)
            return true;
        engine.GetInput().PointerUp(0, untimedPoint);
        held.Reset();
        untimedDown = false;
        return true;
    }

    // The start tile waits for Space; a lost run, after its pause, for any key.
    void StartRun(const PelloraGamePlay& gameplay)
    {
        if (gameplay.CurrentGameStage() == PelloraGamePlay::GameState::GameOver && !sawGameOver) {
            sawGameOver = true;
            ++lostRuns;
        }
        if (gameplay.CurrentGameStage() != PelloraGamePlay::GameState::GameOver)
            sawGameOver = false;
        if (WallClock::now() < nextStartPress)
            return;
        nextStartPress = WallClock::now() + std::chrono::milliseconds(300);
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    }

    Engine& engine;
    const int presses;
    std::unique_ptr<Poster> poster;
    std::array<std::vector<double>, 3> latencies;
    int turn { -1 };
    bool pending { false };
    std::optional<Press> posted;
    bool untimedDown { false };
    Vec2 untimedPoint;
    Pellora::NoteRef<Pellora::NoteMulti> held;
    bool sawGameOver { false };
    int lostRuns { 0 };
    int unheard { 0 };
    WallClock::time_point nextStartPress;
};

} // namespace

int main(int argc, char** argv)
{
    auto [options, presses] = Bench::LatencyRunFrom(argc, argv, "pellora-input-to-sound");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--window") == 0) {
            options.headless = false;
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }

    std::unique_ptr<Player> player;
    int result = 1;
    Application application(options);
    application.Run(
        [&](Engine& engine) {
            // The engine voices can be stopped between presses, so one tile's tail never hides the next attack.
            engine.Prefs().SetInt(Utils::AudioManager::AUDIO_TYPE, 1);
            Pellora::PlayModeSong song;
            song.song.level = Bench::CatalogLevel(engine, "jingle-bells");
            Pellora::RegisterPlayMode(engine, std::move(song), false, [&engine] { engine.Quit(); });
            player = std::make_unique<Player>(engine, presses);
            engine.AddFrameHook(FramePhase::Render, [&engine, &player, &result] {
                if (result == 0)
                    return;
                player->AfterFrame();
                if (!player->Done())
                    return;
                player->Report(*engine.GetService<AudioDevice>());
                player->Stop();
                result = 0;
                engine.Quit();
            });
        },
        Pellora::MainGameScene::NAME);
    player.reset();
    std::filesystem::remove_all(options.dataDir);
    return result;
}
