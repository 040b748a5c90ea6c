/*
 * Pins down the frame in which a routine resumes after a wait, and how routines end: by finishing,
 * by Stop, by an exception or with their owner. The routines are coroutines owned by a component;
 * their first stretch runs as soon as they are started, at frame 0 in a fresh engine, and Step
 * then advances frames of a chosen length. Lambdas that capture do so by reference, so they and
 * the locals they use must stay alive as long as their routine can resume.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"
#include "tests/support/EngineTest.h"

#include <stdexcept>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {

class Host : public Component {};

// Returns the frame number at which each step of the routine ran.
struct Trace {
    std::vector<std::int64_t> frames;
    void Mark(const Engine& engine) { frames.push_back(engine.GetTime().frameCount); }
};

} // namespace

class RoutineTest : public EngineTest {
protected:
    // Creates the host on first use and hands out the same one afterwards, so a test's routines
    // share an owner. The pointer is not cleared when the host is destroyed, so host() must not be
    // called after that.
    Host& host() { return hostObject ? *hostObject : *(hostObject = &engine->CreateObject("host").AddComponent<Host>()); }
    Host* hostObject { nullptr };
};

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScaleAndRealSecondsDoNot)
{
    Trace scaled, real;
    auto waitScaled = [&]() -> Routine {
        co_await WaitForSeconds { 0.5f };
        scaled.Mark(*engine);
    };
    auto waitReal = [&]() -> Routine {
        co_await WaitForRealSeconds { 0.5f };
        real.Mark(*engine);
    };
    engine->SetTimeScale(0.5f);
    host().StartRoutine(waitScaled());
    host().StartRoutine(waitReal());
    // Half a second is 32 frames of 1/64 s. At a time scale of 0.5 each frame adds 1/128 s of
    // scaled time, so that wait takes 64 frames; 80 leave room for both.
    Step(80, 1.0 / 64); // a binary fraction, so the sums are exact
    ASSERT_EQ(real.frames.size(), 1u);
    ASSERT_EQ(scaled.frames.size(), 1u);
    EXPECT_EQ(real.frames[0], 32);
    EXPECT_EQ(scaled.frames[0], 64);
}

TEST_F(RoutineTest, NextFrameUntilEndOfFrameAndNesting)
{
    Trace trace;
    bool flag = false;
    auto child = [&]() -> Routine {
        trace.Mark(*engine);
        co_await NextFrame {};
        trace.Mark(*engine);
    };
    auto parent = [&]() -> Routine {
        co_await child();
        trace.Mark(*engine); // goes on in the frame the child ended
        co_await WaitUntil { [&] { return flag; } };
        trace.Mark(*engine);
        co_await WaitForEndOfFrame {};
        trace.Mark(*engine);
        // Zero seconds still waits for the next frame, which is why the last mark is 5 and not 4.
        co_await WaitForSeconds { 0 };
        trace.Mark(*engine);
    };
    host().StartRoutine(parent());
    EXPECT_EQ(trace.frames, (std::vector<std::int64_t> { 0 }));
    Step(3);
    // Frames 1 to 3 have run, so frame 4 is the first to find the condition true. The wait for the
    // end of the frame then finishes within the same frame, giving 4 twice.
    flag = true;
    Step(2);
    EXPECT_EQ(trace.frames, (std::vector<std::int64_t> { 0, 1, 1, 4, 4, 5 }));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndStoppingIt)
{
    Trace trace;
    auto forever = []() -> Routine {
        for (;;)
            co_await NextFrame {};
    };
    RoutineHandle longOne = host().StartRoutine(forever());
    auto waiter = [&]() -> Routine {
        co_await longOne;
        trace.Mark(*engine);
    };
    host().StartRoutine(waiter());
    Step(5);
    EXPECT_TRUE(trace.frames.empty());
    // Being stopped counts as ending for a routine that waits: five frames have run, so the waiter
    // goes on in the sixth.
    longOne.Stop();
    Step();
    EXPECT_EQ(trace.frames, (std::vector<std::int64_t> { 6 }));
}

TEST_F(RoutineTest, AnExceptionPassesToTheAwaitingRoutineAndIsLoggedAtTheTop)
{
    bool caught = false;
    auto failing = []() -> Routine {
        co_await NextFrame {};
        throw std::runtime_error("download broke");
    };
    auto catcher = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    // The same failure twice: once awaited by a routine that catches it, once started on its own
    // with no routine above it.
    host().StartRoutine(catcher());
    host().StartRoutine(failing());
    Step(2);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a routine of 'host': download broke"));
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines)
{
    int steps = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await WaitForSeconds { 0.1f };
        }
    };
    host().StartRoutine(loop());
    Step(12, 0.05);
    // Twelve frames of 0.05 s make 0.6 s: one step at the start and six more after waits of two
    // frames each. Ten further frames would bring the count to 12 if the routine outlived its
    // owner.
    EXPECT_EQ(steps, 7);
    engine->Destroy(host().GetGameObject());
    Step(10, 0.05);
    EXPECT_EQ(steps, 7);
}

TEST_F(RoutineTest, SlowUpdatePhaseTicksOncePerInterval)
{
    auto& scheduler = engine->CreateObject("scheduler").AddComponent<RoutineScheduler>();
    scheduler.SetSlowUpdateInterval(1.0);
    int slowTicks = 0, fastTicks = 0;
    // Takes the count as a parameter and captures nothing, so one lambda serves both routines.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame {};
        }
    };
    scheduler.Run(counter(slowTicks), SchedulerPhase::SlowUpdate);
    scheduler.Run(counter(fastTicks));
    Step(320, 1.0 / 64); // five seconds
    // One step at the start and one per frame make 321. In the slow phase NextFrame means the next
    // slow tick, so the start and five one-second intervals make 6.
    EXPECT_EQ(fastTicks, 321);
    EXPECT_EQ(slowTicks, 6);
}

TEST_F(RoutineTest, AConditionAlreadyTrueDoesNotSuspend)
{
    bool ready = true;
    // No frame has this number, so it shows a routine that never got past its wait. No Step is
    // run, so 0 means the routine went straight through while being started.
    std::int64_t resumedAt = -1;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil { [&] { return ready; } };
        resumedAt = engine->GetTime().frameCount;
    };
    for (int i = 0; i < 100; ++i) // many waits reuse the few places conditions wait in
        host().StartRoutine(waiter());
    EXPECT_EQ(resumedAt, 0);
}

TEST_F(RoutineTest, AStaleHandleNeverReachesTheRoutineThatReusedItsRecord)
{
    auto once = []() -> Routine { co_await NextFrame {}; };
    RoutineHandle old = host().StartRoutine(once());
    Step(2); // ended and swept: its record is free for the next start
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame {};
        }
    };
    RoutineHandle fresh = host().StartRoutine(forever());
    EXPECT_FALSE(old.IsRunning());
    // Must do nothing to the fresh routine, which goes on to 1 + 2 = 3 ticks.
    old.Stop();
    Step(2);
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_EQ(ticks, 3);
}
