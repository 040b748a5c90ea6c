// With reduced motion chosen, tweens that move or scale cut to where they come to rest, when
// they would have begun, and complete then; fades and sequences keep their timing; a change of
// the choice reaches tweens already running on their next step.

#include "platform/tween/Tweening.h"
#include "tests/platform/tween/TweenFixture.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Platform;

// Each test starts with reduced motion on; a test that needs normal motion first calls
// Calm(false).
class ReducedMotionTest : public TweenTest {
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        Calm(true);
    }
    void Calm(bool reduced)
    {
        // Works on a copy of the current settings and changes one field, so the other
        // accessibility choices are handed back as they were.
        Accessibility choice = engine->GetAccessibility();
        choice.reducedMotion = reduced;
        engine->SetAccessibility(choice);
    }
};

TEST_F(ReducedMotionTest, AMoveCutsToItsEndWhenItsDelayIsOver)
{
    GameObject& list = Make("list");
    list.GetTransform().SetLocalPosition({ 120, 0, 0 });
    int completed = 0;
    // OutBack would carry the list past 0 if the move played, so a cut also has to skip the
    // overshoot.
    Tweening::MoveLocal(list, { 0, 0, 0 }, 0.25f).SetDelay(0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    Tick(31); // 0.484 s: still waiting
    EXPECT_FLOAT_EQ(list.GetTransform().LocalPosition().x, 120);
    // Frame 33 is 0.516 s, just past the delay. The move would normally need another 0.25 s, but
    // it already stands at its end and has completed.
    Tick(2);
    EXPECT_FLOAT_EQ(list.GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(ReducedMotionTest, PulsesAndBouncesStayAtRest)
{
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // The scale at which the tween comes to rest. Yoyo with an even number of loops ends where
        // it began, at 1.0, and with an odd number at 1.3; the endless pulse is expected to rest
        // at its start.
        float rest;
    };
    const Case cases[] = {
        { "a bounce out and back", 2, LoopType::Yoyo, 1.0f },
        { "an endless pulse", -1, LoopType::Yoyo, 1.0f },
        { "a grow that stays", 1, LoopType::Restart, 1.3f },
        { "three swells that end grown", 3, LoopType::Yoyo, 1.3f },
    };
    for (const Case& c : cases) {
        GameObject& badge = Make("badge");
        Tweening::Scale(badge, 1.3f, 0.15f).SetLoops(c.loops, c.type);
        float largest = 0;
        // 40 frames are 0.625 s, longer than the longest finite case of 3 × 0.15 = 0.45 s. The
        // check runs on each frame, so a single frame of motion would fail.
        for (int frame = 0; frame < 40; ++frame) {
            Tick();
            largest = std::max(largest, badge.GetTransform().LocalScale().x);
            EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, c.rest) << c.name << " at frame " << frame;
        }
        EXPECT_FLOAT_EQ(largest, c.rest) << c.name;
        EXPECT_FALSE(Tweening::IsTweening(badge)) << c.name << " should be over";
    }
}

TEST_F(ReducedMotionTest, FadesAndSequenceTimingAreKept)
{
    // The frame the sequence's closing callback runs on, and what the move and fade show a
    // quarter second in.
    const auto run = [this](bool reduced, float& yAtQuarter, float& alphaAtQuarter) {
        Calm(reduced);
        Swatch& swatch = MakeSwatch();
        GameObject& box = Make("box");
        // The callback captures this counter by reference and the loop below advances it, so
        // calledAt receives the number of the frame being ticked.
        int frame = 0;
        int calledAt = -1;
        Sequence intro = Tweening::NewSequence();
        intro.Append(Tweening::MoveLocalY(box, 100, 0.5f)).Join(Tweening::Fade(swatch, 0, 0.5f)).AppendCallback([&] { calledAt = frame; });
        for (frame = 1; frame <= 40; ++frame) {
            Tick();
            // Frame 16 is 0.25 s, half way through both 0.5 s tweens.
            if (frame == 16) {
                yAtQuarter = box.GetTransform().LocalPosition().y;
                alphaAtQuarter = swatch.color.a;
            }
        }
        return calledAt;
    };
    float movedY = 0, movedAlpha = 0, calmY = 0, calmAlpha = 0;
    const int moving = run(false, movedY, movedAlpha);
    const int calm = run(true, calmY, calmAlpha);
    EXPECT_LT(movedY, 100);
    EXPECT_FLOAT_EQ(calmY, 100) << "the move cut";
    EXPECT_FLOAT_EQ(calmAlpha, movedAlpha) << "the fade plays as before";
    // calledAt starts at -1, so this rules out that the two runs agree merely because the callback
    // never ran.
    EXPECT_GT(moving, 0);
    EXPECT_EQ(calm, moving) << "the callback comes when it did with motion";
}

TEST_F(ReducedMotionTest, TheChoiceReachesATweenAlreadyRunning)
{
    Calm(false);
    GameObject& bar = Make("bar");
    Tweening::MoveLocalX(bar, 64, 1.0f).SetEase(Ease::Linear);
    // 16 frames are a quarter of the second, so the linear move stands at 64 / 4 = 16.
    Tick(16);
    EXPECT_NEAR(bar.GetTransform().LocalPosition().x, 16, 0.01f);
    Calm(true);
    Tick();
    EXPECT_FLOAT_EQ(bar.GetTransform().LocalPosition().x, 64);
}

} // namespace
} // namespace Velto::Testing
