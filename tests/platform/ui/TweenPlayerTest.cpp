/*
 * Steps tweens through counted frames and compares position, alpha or scale with the value worked
 * out for that frame. A bar sliding between y 600 and 440 serves the direction, loop, delay and
 * reduced-motion checks, and its callback counts finished plays in the fixture. Expected values
 * depend on every tick before them, so changing one tick count shifts the checks that follow in
 * that test.
 */
#include "platform/render/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineTest.h"

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

// Frames of 1/64 s, so a 0.5 s play ends on frame 32 exactly.
class TweenPlayerTest : public EngineTest {
protected:
    // 1/64 is a power of two, so adding up frames brings no rounding error and checks can sit
    // right on a boundary.
    void Tick(int frames) { Step(frames, 1.0 / 64); }

    // Returns a bar at rest at y 600. Its linear 160 units over 32 frames make 5 units a frame,
    // the figure behind the expected positions.
    TweenPlayer& MakeBar()
    {
        GameObject& bar = Ui::CreateRoot(*engine, "topBar");
        TweenPlayer& slide = bar.AddComponent<TweenPlayer>();
        slide.from = { 0, 600, 0 };
        slide.to = { 0, 440, 0 };
        slide.duration = 0.5f;
        slide.ease = Ease::Linear;
        slide.onFinished = [this] { ++finished; };
        // Puts the bar at its start value without a frame having run, which the first check relies
        // on.
        slide.Rewind();
        return slide;
    }
    float Y(const TweenPlayer& player) const { return player.GetTransform().LocalPosition().y; }

    int finished { 0 };
};

TEST_F(TweenPlayerTest, SlidesInAndTurnsBackWhereItIsWhenSentAway)
{
    TweenPlayer& bar = MakeBar();
    EXPECT_FLOAT_EQ(Y(bar), 600);
    bar.PlayForward();
    Tick(16);
    // 16 frames at 5 units: 600 - 80 = 520.
    EXPECT_FLOAT_EQ(Y(bar), 520);
    // Sent away while arriving: it goes back from here, and takes as long as it came.
    bar.PlayReverse();
    Tick(8);
    // Eight frames back cover 40 units, from 520 to 560. A reverse that started from the far end
    // would be at 480 here.
    EXPECT_FLOAT_EQ(Y(bar), 560);
    Tick(8);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    // The interrupted way in does not count as finished; only the completed return does.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bar.IsPlaying());

    bar.PlayForward();
    // Eight frames more than the play needs, to show that it holds at the end value and reports
    // its end once.
    Tick(40);
    EXPECT_FLOAT_EQ(Y(bar), 440);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(bar.TotalDuration(), 0.5f);
}

TEST_F(TweenPlayerTest, AlphaPlaysOnAPanelGroupOrOnThePicturesOfItsObject)
{
    GameObject& root = Ui::CreateRoot(*engine, "screen");
    Panel& panel = Ui::CreatePanel(root, "send", { 200, 60 }, Color::White());
    Image& plain = Ui::CreateImage(root, "plain", { 20, 20 }, Color::White());
    // The same tween drives Panel::alpha on the first object and the image's colour alpha on the
    // second, as neither names its target.
    for (GameObject* object : { &panel.GetGameObject(), &plain.GetGameObject() }) {
        TweenPlayer& fade = object->AddComponent<TweenPlayer>();
        fade.property = TweenProperty::Alpha;
        fade.from = { 0, 0, 0 };
        fade.to = { 1, 0, 0 };
        fade.duration = 0.25f;
        fade.Rewind();
        fade.PlayForward();
    }
    EXPECT_FLOAT_EQ(panel.alpha, 0);
    EXPECT_FLOAT_EQ(plain.color.a, 0);
    Tick(16);
    EXPECT_FLOAT_EQ(panel.alpha, 1);
    EXPECT_FLOAT_EQ(plain.color.a, 1);
}

TEST_F(TweenPlayerTest, YoyoLoopsAndDelay)
{
    TweenPlayer& bar = MakeBar();
    // A yoyo's second loop runs backwards, so the whole play is 0.25 + 2 * 0.5 = 1.25 s, or 80
    // frames.
    bar.loops = 2;
    bar.loopType = LoopType::Yoyo;
    bar.delay = 0.25f;
    bar.PlayForward();
    Tick(16);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    // 32 frames reach 440 and 16 more come halfway back, to 520.
    Tick(32 + 16);
    EXPECT_FLOAT_EQ(Y(bar), 520);
    Tick(16);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    // Both loops together count as one finish.
    EXPECT_EQ(finished, 1);

    // Endless: it never finishes by itself, and Rewind puts it back and stops it.
    bar.loops = -1;
    bar.Restart();
    // Twenty seconds, or forty loops of half a second.
    Tick(64 * 20);
    EXPECT_TRUE(bar.IsPlaying());
    bar.Rewind();
    EXPECT_FLOAT_EQ(Y(bar), 600);
    EXPECT_FALSE(bar.IsPlaying());
}

// Reduced motion: a bar cuts in after its delay and out at once, an endless pulse stays at
// rest, and fades still play.
TEST_F(TweenPlayerTest, WithReducedMotionSlidesCutAndPulsesRest)
{
    engine->SetAccessibility({ .reducedMotion = true });
    TweenPlayer& bar = MakeBar();
    bar.delay = 0.25f;
    bar.PlayForward();
    // 15 frames are 0.234 s, just inside the delay; the next two pass its end at frame 16.
    Tick(15);
    EXPECT_FLOAT_EQ(Y(bar), 600) << "waits out its delay";
    Tick(2);
    EXPECT_FLOAT_EQ(Y(bar), 440);
    EXPECT_EQ(finished, 1);
    bar.PlayReverse();
    // One frame is enough: the way out does not wait for the delay again.
    Tick(1);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    EXPECT_EQ(finished, 2);

    GameObject& badge = Ui::CreateRoot(*engine, "badge");
    TweenPlayer& pulse = badge.AddComponent<TweenPlayer>();
    pulse.property = TweenProperty::Scale;
    pulse.from = { 1, 1, 1 };
    pulse.to = { 1.3f, 1.3f, 1 };
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
    pulse.PlayForward();
    // Checked on each frame, because a running yoyo would also pass through scale 1 and a single
    // look at the end could miss it.
    for (int frame = 0; frame < 64; ++frame) {
        Tick(1);
        ASSERT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1) << "frame " << frame;
    }
    EXPECT_TRUE(pulse.IsPlaying()) << "ready to pulse again when motion is back";
    // The pulse is not played again; the one started earlier takes up its motion once the setting
    // is lifted.
    engine->SetAccessibility({});
    Tick(8);
    EXPECT_GT(badge.GetTransform().LocalScale().x, 1);

    engine->SetAccessibility({ .reducedMotion = true });
    GameObject& hint = Ui::CreateRoot(*engine, "hint");
    Image& picture = hint.AddComponent<Image>();
    TweenPlayer& fade = hint.AddComponent<TweenPlayer>();
    fade.property = TweenProperty::Alpha;
    fade.from = { 0, 0, 0 };
    fade.to = { 1, 0, 0 };
    fade.duration = 0.5f;
    fade.ease = Ease::Linear;
    fade.Restart();
    // Half of the 0.5 s fade gives alpha 0.5. A fade that was cut like a slide would already be at
    // 1.
    Tick(16);
    EXPECT_NEAR(picture.color.a, 0.5f, 0.01f);
}
