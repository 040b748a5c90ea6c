// The frame wait as it runs with a window: sleeping in SDL's own wait, it hands each event to the
// bridge as it comes and ends at a press, while motion is handled and the wait goes on. (The
// headless wait, which watches pushes instead, is the one ApplicationWakeTest runs.) The engine's
// clock is stepped, so the deadline stays a whole second away; bounds are wide on purpose.

#include "platform/host/FrameWait.h"
#include "platform/host/SdlEventBridge.h"
#include "platform/host/SdlSession.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;
using SteadyClock = std::chrono::steady_clock;

namespace {

class FrameWaitTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        bridge.emplace(*engine, nullptr);
    }

    // How long the wait lasted while `push` ran on another thread from 10 ms into it.
    SteadyClock::duration WaitWhile(const std::function<void()>& push)
    {
        const auto start = SteadyClock::now();
        std::thread pusher([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            push();
        });
        wait.Until(engine->RealtimeNow() + 1.0, *engine, *bridge);
        const auto lasted = SteadyClock::now() - start;
        pusher.join();
        return lasted;
    }

    SdlSession sdl { Display::Headless };
    std::optional<SdlEventBridge> bridge;
    FrameWait wait { true };
};

SDL_Event MouseEvent(Uint32 type, int x)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = 100;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = 100;
    }
    return event;
}

} // namespace

TEST_F(FrameWaitTest, APressEndsTheWaitHandledAndMotionIsHandledWhileTheWaitGoesOn)
{
    SDL_Event down = MouseEvent(SDL_MOUSEBUTTONDOWN, 50);
    EXPECT_LT(WaitWhile([&] { SDL_PushEvent(&down); }), std::chrono::milliseconds(800)) << "the press ended the wait";
    Step();
    ASSERT_EQ(engine->GetInput().TouchCount(), 1) << "and was handed to the bridge";
    EXPECT_EQ(engine->GetInput().GetTouch(0).phase, TouchPhase::Began);

    const auto moves = [] {
        for (int x = 60; x < 160; x += 10) {
            SDL_Event motion = MouseEvent(SDL_MOUSEMOTION, x);
            SDL_PushEvent(&motion);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    EXPECT_GE(WaitWhile(moves), std::chrono::milliseconds(1000)) << "motion does not end the wait";
    Step();
    ASSERT_EQ(engine->GetInput().TouchCount(), 1);
    EXPECT_EQ(engine->GetInput().GetTouch(0).phase, TouchPhase::Moved) << "the moves were handled during the wait";
    EXPECT_FLOAT_EQ(engine->GetInput().GetTouch(0).position.x, 150);
}
