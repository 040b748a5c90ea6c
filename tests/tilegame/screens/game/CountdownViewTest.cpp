/*
 * Runs the countdown view on a bare engine, with a label and a fill image wired in by hand, and
 * steps it at 60 frames a second. The tests follow the text and the fill through a whole count,
 * then check that a stopped or restarted count doesn't fire its old callback. The last test needs
 * no engine, since it calls the static text formatting directly.
 */
#include "tilegame/screens/game/CountdownView.h"

#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

class CountdownViewTest : public Testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Platform::GameObject& object = engine->CreateObject("Countdown");
        view = &object.AddComponent<CountdownView>();
        label = &engine->CreateObject("Seconds", &object).AddComponent<Platform::Label>();
        fill = &engine->CreateObject("Fill", &object).AddComponent<Platform::Image>();
        view->lbCountdown = label;
        view->spriteCountdown = fill;
    }

    CountdownView* view { nullptr };
    Platform::Label* label { nullptr };
    Platform::Image* fill { nullptr };
    int completions { 0 };
};

TEST_F(CountdownViewTest, CountsEverySecondDownToZeroThenCompletesOnce)
{
    view->DoCountdown(8, 1, [this] { ++completions; });
    EXPECT_EQ(label->text, "8");
    EXPECT_EQ(fill->fillAmount, 0.0f);
    std::vector<std::string> shown { label->text };
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        if (label->text != shown.back())
            shown.push_back(label->text);
        // After 240 frames four of the eight seconds have passed, so the fill is at one half.
        if (frame == 4 * 60 - 1) {
            EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "8", "7", "6", "5", "4", "3", "2", "1", "0" }));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_FALSE(view->IsCounting());
}

TEST_F(CountdownViewTest, StoppingOrStartingAgainDropsTheOldCompletion)
{
    // Adds 100 instead of 1, so a dropped callback that still ran would be plain in the total.
    view->DoCountdown(2, 1, [this] { completions += 100; });
    Step(30);
    view->DoCountdown(3, 0.5f, [this] { ++completions; });
    EXPECT_EQ(label->text, "3");
    // One second in steps of a half: 3, 2.5, 2.
    Step(60);
    EXPECT_EQ(label->text, "2");
    Step(3 * 60);
    EXPECT_EQ(completions, 1);

    view->DoCountdown(2, 1, [this] { ++completions; });
    Step(30);
    view->StopCountdown();
    Step(3 * 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(label->text, "2");
}

TEST(CountdownViewText, WholeSecondsAndFractions)
{
    EXPECT_EQ(CountdownView::FormatSeconds(8), "8");
    EXPECT_EQ(CountdownView::FormatSeconds(7.5f), "7.5");
    EXPECT_EQ(CountdownView::FormatSeconds(0.1f + 0.2f - 0.3f), "0");
    // A value a hair under a whole second is rounded, not printed with a long fraction.
    EXPECT_EQ(CountdownView::FormatSeconds(0.99999994f), "1");
}

} // namespace
} // namespace Velto::Pellora
