// What a still scene asks of the frames to come (the host's rest follows it), and the new window
// size reaching the components before the frame that shows it. Stepped frames, so each answer
// is exact.

#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <limits>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {

class Host final : public Component {};

// Notes the sizes it heard of and whether its Update had run yet in that frame.
class Layout final : public Component {
public:
    std::vector<Vec2> heard;
    std::int64_t heardInFrame { -1 };
    std::int64_t updatedInFrame { -1 };
    bool heardBeforeUpdate { false };
    void OnScreenSizeChanged(Vec2 size) override
    {
        heard.push_back(size);
        heardInFrame = GetEngine().GetTime().frameCount;
        heardBeforeUpdate = updatedInFrame != heardInFrame;
    }
    void Update() override { updatedInFrame = GetEngine().GetTime().frameCount; }
};

constexpr double NEVER = std::numeric_limits<double>::infinity();

} // namespace

class FrameDemandTest : public EngineTest {};

TEST_F(FrameDemandTest, TheRoutinesWaitsSayWhenTheNextFrameIsWanted)
{
    struct Case {
        const char* name;
        std::function<Routine()> routine;
        double wantedAfter; // seconds after the start of the frame after the one it began in; NEVER for none
    };
    const Case cases[] = {
        { "nothing waits", nullptr, NEVER },
        { "the next frame",
            []() -> Routine {
                for (;;)
                    co_await NextFrame {};
            },
            0 },
        { "a condition, looked at every frame", []() -> Routine { co_await WaitUntil { [] { return false; } }; }, 0 },
        { "a condition that whoever makes it hold asks for the frame of", []() -> Routine { co_await WaitUntilAsked { [] { return false; } }; },
            NEVER },
        { "two real seconds", []() -> Routine { co_await WaitForRealSeconds { 2 }; }, 2 - FRAME },
        // Game time moves at most maximumDeltaTime a frame, so a long wait is met in steps.
        { "two game seconds", []() -> Routine { co_await WaitForSeconds { 2 }; }, 1.0 / 3.0 },
        { "a tenth of a game second", []() -> Routine { co_await WaitForSeconds { 0.1f }; }, 0.1 - FRAME },
    };
    for (const Case& c : cases) {
        Boot();
        Host& host = engine->CreateObject("host").AddComponent<Host>();
        Step(); // the host starts
        if (c.routine)
            host.StartRoutine(c.routine());
        Step();
        if (c.wantedAfter == NEVER)
            EXPECT_EQ(engine->NextFrameWanted(), NEVER) << c.name;
        else
            EXPECT_NEAR(engine->NextFrameWanted() - engine->GetTime().realtimeSinceStartup, c.wantedAfter, 1e-4) << c.name;
    }
}

TEST_F(FrameDemandTest, InputAndANewComponentWantTheNextFrameAndAStillFrameWantsNone)
{
    Step();
    EXPECT_EQ(engine->NextFrameWanted(), NEVER);
    engine->GetInput().PointerDown(0, { 10, 10 });
    Step();
    EXPECT_LE(engine->NextFrameWanted(), engine->GetTime().realtimeSinceStartup) << "a finger went down";
    Step();
    EXPECT_LE(engine->NextFrameWanted(), engine->GetTime().realtimeSinceStartup) << "a finger is held";
    engine->GetInput().PointerUp(0, { 10, 10 });
    Step(2);
    EXPECT_EQ(engine->NextFrameWanted(), NEVER) << "the finger is gone";
    engine->CreateObject("late").AddComponent<Host>();
    EXPECT_LE(engine->NextFrameWanted(), engine->GetTime().realtimeSinceStartup) << "a new component starts in the next frame";
    Step();
    EXPECT_EQ(engine->NextFrameWanted(), NEVER);
}

TEST_F(FrameDemandTest, ANewScreenSizeReachesTheComponentsOnceBeforeTheNextUpdate)
{
    Layout& layout = engine->CreateObject("layout").AddComponent<Layout>();
    Step(2);
    EXPECT_TRUE(layout.heard.empty()) << "the first size is the one it started at";
    const int revision = engine->ScreenSizeRevision();

    engine->SetScreenSize({ 1280, 720 });
    engine->SetScreenSize({ 1920, 1080 }); // two reports before a frame: only the last one counts
    EXPECT_TRUE(layout.heard.empty()) << "told by the frame, not by the report";
    Step();
    ASSERT_EQ(layout.heard.size(), 1u);
    EXPECT_EQ(layout.heard[0], (Vec2 { 1920, 1080 }));
    EXPECT_TRUE(layout.heardBeforeUpdate);
    EXPECT_EQ(engine->ScreenSizeRevision(), revision + 1);
    Step(3);
    EXPECT_EQ(layout.heard.size(), 1u);

    layout.GetGameObject().SetActive(false);
    engine->SetScreenSize({ 540, 960 });
    Step();
    EXPECT_EQ(layout.heard.size(), 1u) << "an inactive component is not told";
}
