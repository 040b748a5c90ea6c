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
    void Tick(int frames) { Step(frames, 1.0 / 64); }

    TweenPlayer& MakeBar()
    {
        GameObject& bar = Ui::CreateRoot(*engine, "topBar");
        TweenPlayer& slide = bar.AddComponent<TweenPlayer>();
        slide.from = { 0, 600, 0 };
        slide.to = { 0, 440, 0 };
        slide.duration = 0.5f;
        slide.ease = Ease::Linear;
        slide.onFinished = [this] { ++finished; };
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
    EXPECT_FLOAT_EQ(Y(bar), 520);
    // Sent away while arriving: it goes back from here, and takes as long as it came.
    bar.PlayReverse();
    Tick(8);
    EXPECT_FLOAT_EQ(Y(bar), 560);
    Tick(8);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bar.IsPlaying());

    bar.PlayForward();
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
    bar.loops = 2;
    bar.loopType = LoopType::Yoyo;
    bar.delay = 0.25f;
    bar.PlayForward();
    Tick(16);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    Tick(32 + 16);
    EXPECT_FLOAT_EQ(Y(bar), 520);
    Tick(16);
    EXPECT_FLOAT_EQ(Y(bar), 600);
    EXPECT_EQ(finished, 1);

    // Endless: it never finishes by itself, and Rewind puts it back and stops it.
    bar.loops = -1;
    bar.Restart();
    Tick(64 * 20);
    EXPECT_TRUE(bar.IsPlaying());
    bar.Rewind();
    EXPECT_FLOAT_EQ(Y(bar), 600);
    EXPECT_FALSE(bar.IsPlaying());
}
