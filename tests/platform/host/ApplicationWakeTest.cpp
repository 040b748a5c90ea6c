// The real frame loop (the Application, headless, on the real clock) at 5 frames a second, with
// events pushed from another thread while it waits out a frame, as the system's input and the
// MIDI devices' threads push them: a press runs the next frame at once, and that frame sees it;
// motion, releases and a held key's repeats wait for the frame's deadline.
//
// Bounds are wide on purpose (a frame lasts 200 ms here): a woken frame must come well before the
// deadline, a frame not woken no earlier than shortly before it. Being late never fails the
// second kind; a trial whose push itself came late (a loaded machine) is run again.

#include "platform/engine/Engine.h"
#include "platform/host/Application.h"
#include "platform/midiin/MidiInput.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::TempDir;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int FRAME_RATE = 5;
constexpr auto FRAME = std::chrono::milliseconds(1000 / FRAME_RATE);
constexpr auto PUSH_AFTER = std::chrono::milliseconds(10);
// A push later than this into the wait leaves too little room to tell a wake from the tick.
constexpr auto PUSH_LATEST = std::chrono::milliseconds(60);
constexpr auto WOKEN_BEFORE = std::chrono::milliseconds(170);
constexpr auto TICK_NOT_BEFORE = std::chrono::milliseconds(150);

struct FrameSeen {
    SteadyClock::time_point at;
    bool press { false };
};

// What the frames saw, shared between the loop's thread and the test's.
struct FrameLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<FrameSeen> frames;
    bool finished { false };

    void Add(FrameSeen frame)
    {
        {
            const std::lock_guard guard(mutex);
            frames.push_back(frame);
        }
        changed.notify_all();
    }
    // Blocks until the log holds more than `count` frames; false after two seconds without.
    bool WaitBeyond(std::size_t count, FrameSeen& frame)
    {
        std::unique_lock guard(mutex);
        if (!changed.wait_for(guard, std::chrono::seconds(2), [&] { return frames.size() > count; }))
            return false;
        frame = frames[count];
        return true;
    }
    std::size_t Count()
    {
        const std::lock_guard guard(mutex);
        return frames.size();
    }
};

// Notes each frame and whether it saw a press (a finger or button down, a key, a MIDI note-on);
// quits once the test is done.
struct PressProbe final : Component {
    FrameLog* log { nullptr };
    void Update() override
    {
        const Input& input = GetEngine().GetInput();
        bool press = false;
        for (const Touch& touch : input.Touches())
            press = press || touch.phase == TouchPhase::Began;
        for (const KeyEvent& key : input.KeyEvents())
            press = press || key.pressed;
        if (const MidiInput* midi = MidiInput::Find(GetEngine()))
            for (const MidiNoteEvent& note : midi->NotesThisFrame())
                press = press || note.on;
        log->Add({ SteadyClock::now(), press });
        bool finished = false;
        {
            const std::lock_guard guard(log->mutex);
            finished = log->finished;
        }
        if (finished)
            GetEngine().Quit();
    }
    const char* TypeName() const override { return "PressProbe"; }
};

SDL_Event Event(Uint32 type)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 270;
        event.button.y = 480;
    }
    if (type == SDL_FINGERDOWN) {
        event.tfinger.fingerId = 7;
        event.tfinger.x = event.tfinger.y = 0.5f;
    }
    if (type == SDL_KEYDOWN || type == SDL_KEYUP)
        event.key.keysym.sym = SDLK_d;
    return event;
}

SDL_Event KeyRepeat()
{
    SDL_Event event = Event(SDL_KEYDOWN);
    event.key.repeat = 1;
    return event;
}

struct WakeCase {
    const char* name;
    bool wakes;
    std::function<void(Engine&)> push; // from the test's thread, mid-wait
};

} // namespace

TEST(ApplicationWakeTest, APressRunsTheNextFrameAtOnceAndOtherEventsWaitForTheDeadline)
{
    const auto push = [](SDL_Event event) { return [event](Engine&) mutable { SDL_PushEvent(&event); }; };
    const auto note = [](std::uint8_t status, std::uint8_t velocity) {
        return [=](Engine& engine) { MidiInput::Find(engine)->Queue().Push(std::vector<std::uint8_t> { status, 60, velocity }); };
    };
    const std::vector<WakeCase> cases {
        { "mouse button down", true, push(Event(SDL_MOUSEBUTTONDOWN)) },
        { "mouse button up", false, push(Event(SDL_MOUSEBUTTONUP)) },
        { "finger down", true, push(Event(SDL_FINGERDOWN)) },
        { "key down", true, push(Event(SDL_KEYDOWN)) },
        { "a held key's repeat", false, push(KeyRepeat()) },
        { "key up", false, push(Event(SDL_KEYUP)) },
        { "MIDI note-on, from a device's thread", true, note(0x90, 100) },
        { "MIDI note-off", false, note(0x80, 0) },
        { "mouse motion, many times", false,
            [](Engine&) {
                for (int i = 0; i < 10; ++i) {
                    SDL_Event motion = Event(SDL_MOUSEMOTION);
                    motion.motion.x = 10 * i;
                    SDL_PushEvent(&motion);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            } },
    };

    TempDir data;
    ApplicationOptions options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assets = PELLORA_ASSETS_DIR;
    options.assetsGiven = true;
    options.frames = 1000; // a guard: the test quits the loop long before

    FrameLog log;
    Engine* running = nullptr;
    std::vector<std::string> failures;
    std::thread driver([&] {
        FrameSeen frame;
        // The first frames build the scene; wait until the loop ticks at its own pace.
        for (std::size_t count = 0; count < 3; ++count)
            if (!log.WaitBeyond(count, frame)) {
                failures.push_back("the loop did not start");
                break;
            }
        for (const WakeCase& c : cases) {
            bool decided = false;
            for (int attempt = 0; attempt < 5 && !decided && failures.size() < 20; ++attempt) {
                const std::size_t before = log.Count();
                FrameSeen waitFrom, next;
                if (!log.WaitBeyond(before, waitFrom))
                    break;
                std::this_thread::sleep_until(waitFrom.at + PUSH_AFTER);
                const SteadyClock::time_point pushed = SteadyClock::now();
                c.push(*running);
                if (!log.WaitBeyond(before + 1, next)) {
                    failures.push_back(std::string(c.name) + ": no frame came after the push");
                    break;
                }
                if (c.wakes && pushed - waitFrom.at > PUSH_LATEST)
                    continue; // pushed too late to tell; try again
                decided = true;
                const auto gap = next.at - waitFrom.at;
                if (c.wakes && (gap >= WOKEN_BEFORE || !next.press))
                    failures.push_back(std::string(c.name) + ": the press was not handled in a frame run at once");
                if (!c.wakes && gap < TICK_NOT_BEFORE)
                    failures.push_back(std::string(c.name) + ": ran a frame before the deadline");
            }
            if (!decided)
                failures.push_back(std::string(c.name) + ": never pushed in time to judge");
        }
        {
            const std::lock_guard guard(log.mutex);
            log.finished = true;
        }
    });

    Application application(options);
    const int exitCode = application.Run(
        [&](Engine& engine) {
            running = &engine;
            engine.SetTargetFrameRate(FRAME_RATE);
            engine.RegisterScene("wake", [&log](Engine& current) { current.CreateObject("probe").AddComponent<PressProbe>().log = &log; });
        },
        "wake");
    driver.join();
    EXPECT_EQ(exitCode, 0);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    EXPECT_LT(log.Count(), 200u) << "motion or a wake made the loop spin";
}
