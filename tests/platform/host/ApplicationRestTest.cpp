// The real frame loop (the Application, headless, on the real clock, at 60 frames a second) with
// a still scene: it draws no frame while nothing moves and runs only the few frames it looks in
// with, then wakes for a tap (at once), for the tween the tap starts (drawn at the frame rate
// while it plays) and for a countdown's tick (a routine waiting on real time), and rests again.
//
// Bounds are wide on purpose, so a loaded machine does not fail them: what is checked is that no
// frame is drawn when nothing changed, and that a wake comes, not its exact moment.

#include "platform/engine/Engine.h"
#include "platform/host/Application.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweening.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::TempDir;
using SteadyClock = std::chrono::steady_clock;

namespace {

// What the loop did, shared between its thread and the test's.
struct LoopLog {
    std::mutex mutex;
    std::vector<SteadyClock::time_point> run;   // every frame run
    std::vector<SteadyClock::time_point> drawn; // every frame drawn
    std::vector<SteadyClock::time_point> taps;  // frames that saw a finger go down

    int CountSince(const std::vector<SteadyClock::time_point>& list, SteadyClock::time_point from, SteadyClock::time_point to)
    {
        const std::lock_guard guard(mutex);
        int count = 0;
        for (const auto at : list)
            count += at >= from && at < to;
        return count;
    }
    SteadyClock::time_point FirstSince(const std::vector<SteadyClock::time_point>& list, SteadyClock::time_point from)
    {
        const std::lock_guard guard(mutex);
        for (const auto at : list)
            if (at >= from)
                return at;
        return SteadyClock::time_point::max();
    }
};

constexpr float TWEEN_SECONDS = 0.4f;
constexpr float COUNTDOWN_SECONDS = 0.8f;

// A tap slides the box across; the C key starts a countdown that recolours it when it ticks.
struct StillScene final : Component {
    LoopLog* log { nullptr };
    GameObject* box { nullptr };
    SpriteRenderer* paint { nullptr };

    void Update() override
    {
        const auto now = SteadyClock::now();
        const std::lock_guard guard(log->mutex);
        log->run.push_back(now);
        for (const Touch& touch : GetEngine().GetInput().Touches())
            if (touch.phase == TouchPhase::Began) {
                log->taps.push_back(now);
                Tweening::MoveX(*box, box->GetTransform().Position().x + 100, TWEEN_SECONDS);
            }
        for (const KeyEvent& key : GetEngine().GetInput().KeyEvents())
            if (key.pressed && key.name == "C")
                StartRoutine(Countdown());
    }
    Routine Countdown()
    {
        co_await WaitForRealSeconds { COUNTDOWN_SECONDS };
        paint->color = Color { 0, 1, 0, 1 };
    }
    const char* TypeName() const override { return "StillScene"; }
};

SDL_Event Push(Uint32 type)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 270;
    event.button.y = 480;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP)
        event.key.keysym.sym = SDLK_c;
    SDL_PushEvent(&event);
    return event;
}

} // namespace

TEST(ApplicationRestTest, AStillScreenDrawsNothingAndWakesForATapATweenAndACountdown)
{
    TempDir data;
    ApplicationOptions options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assets = PELLORA_ASSETS_DIR;
    options.assetsGiven = true;

    LoopLog log;
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    };
    std::thread driver([&] {
        using std::chrono::milliseconds;
        // The scene is built and drawn; then nothing moves for a second.
        std::this_thread::sleep_for(milliseconds(800));
        auto from = SteadyClock::now();
        std::this_thread::sleep_for(milliseconds(1000));
        auto to = SteadyClock::now();
        check(log.CountSince(log.drawn, from, to) == 0, "a still screen drew frames");
        const int lookIns = log.CountSince(log.run, from, to);
        check(lookIns <= 2 + static_cast<int>(1 / Application::LOOK_IN_SECONDS),
            "a still screen ran " + std::to_string(lookIns) + " frames in a second");

        // A tap wakes the loop at once, and its tween is drawn at the frame rate while it plays.
        const auto tapped = SteadyClock::now();
        Push(SDL_MOUSEBUTTONDOWN);
        Push(SDL_MOUSEBUTTONUP);
        std::this_thread::sleep_for(milliseconds(static_cast<int>(TWEEN_SECONDS * 1000) + 100));
        check(log.FirstSince(log.taps, tapped) - tapped < milliseconds(100), "the tap waited for a frame");
        const int tweenFrames = log.CountSince(log.drawn, tapped, SteadyClock::now());
        check(tweenFrames >= 15, "the tween drew " + std::to_string(tweenFrames) + " frames in " + std::to_string(TWEEN_SECONDS) + " s");
        std::this_thread::sleep_for(milliseconds(500));
        from = SteadyClock::now();
        std::this_thread::sleep_for(milliseconds(700));
        check(log.CountSince(log.drawn, from, SteadyClock::now()) == 0, "the screen drew frames once the tween was over");

        // A countdown's tick wakes the loop when it is due, with nothing drawn before.
        const auto started = SteadyClock::now();
        Push(SDL_KEYDOWN);
        Push(SDL_KEYUP);
        std::this_thread::sleep_for(milliseconds(static_cast<int>(COUNTDOWN_SECONDS * 1000) + 300));
        const auto tick = started + milliseconds(static_cast<int>(COUNTDOWN_SECONDS * 1000));
        check(log.CountSince(log.drawn, started + milliseconds(100), tick - milliseconds(20)) == 0, "frames were drawn while the countdown ran");
        const auto drawnAfter = log.FirstSince(log.drawn, tick - milliseconds(20));
        check(drawnAfter - tick < milliseconds(100), "the countdown's tick was not drawn when due");

        SDL_Event quit {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });

    Application application(options);
    const int exitCode = application.Run(
        [&](Engine& engine) {
            engine.AddFrameHook(FramePhase::Render, [&engine, &log] {
                if (const Renderer* renderer = engine.GetService<Renderer>(); renderer && renderer->DrewLastFrame()) {
                    const std::lock_guard guard(log.mutex);
                    log.drawn.push_back(SteadyClock::now());
                }
            });
            engine.RegisterScene("still", [&log](Engine& current) {
                Velto::Testing::PixelCamera(current);
                SpriteRenderer& box = Velto::Testing::Box(current, { 0, 0 }, { 50, 50 }, Color { 1, 0, 0, 1 });
                StillScene& scene = current.CreateObject("scene").AddComponent<StillScene>();
                scene.log = &log;
                scene.box = &box.GetGameObject();
                scene.paint = &box;
            });
        },
        "still");
    driver.join();
    EXPECT_EQ(exitCode, 0);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
}
