#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::UiTest;

using Calls = std::vector<std::string>;

class ButtonTest : public UiTest {
protected:
    Button& MakeButton(const char* name, Vec2 position)
    {
        if (!root)
            root = &Ui::CreateRoot(GetEngine(), "screen");
        Button& button = Ui::CreateButton(*root, name, style, std::string(name), position);
        button.AddClickHandler([this, name] { calls.push_back(std::string(name) + " 1"); });
        button.AddClickHandler([this, name] { calls.push_back(std::string(name) + " 2"); });
        return button;
    }
    void CountAfterClicks()
    {
        UiEvents::Of(GetEngine()).AddAfterClickHook([this] { calls.push_back("after click"); });
    }

    Ui::ButtonStyle style;
    GameObject* root { nullptr };
    Calls calls;
};

TEST_F(ButtonTest, TapRunsHandlersInOrderThenTheAfterClickHooksOnce)
{
    Button& ok = MakeButton("ok", { 0, -100 });
    MakeButton("cancel", { 0, 100 });
    CountAfterClicks();
    Step();
    Tap(ok.GetGameObject());
    EXPECT_EQ(calls, (Calls { "ok 1", "ok 2", "after click" }));

    // Beside the button, inside its picture's margin: nothing.
    calls.clear();
    TapAt(ScreenOf(Vec2 { style.size.x / 2 + 4, -100 }));
    TapAt(ScreenOf(Vec2 { 0, 0 }));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, PressShowsWhileHeldAndLiftingElsewhereCancels)
{
    Button& ok = MakeButton("ok", { 0, 0 });
    Image& face = *ok.GetGameObject().GetComponent<Image>();
    const Color normal = face.color;
    Step();
    harness->Down(0, ScreenOf(ok.GetGameObject()));
    Step();
    EXPECT_TRUE(ok.Pressed());
    EXPECT_LT(face.color.r, normal.r);
    EXPECT_LT(ok.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(UiEvents::Of(GetEngine()).IsOverUi(0));

    // Slide off and lift: no click, the face is back as it was.
    harness->Move(0, ScreenOf(Vec2 { 0, 300 }));
    Step();
    harness->Up(0, ScreenOf(Vec2 { 0, 300 }));
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ok.Pressed());
    EXPECT_EQ(face.color, normal);
    EXPECT_EQ(ok.GetTransform().LocalScale(), (Vec3 { 1, 1, 1 }));
    EXPECT_FALSE(UiEvents::Of(GetEngine()).IsOverUi(0));
}

TEST_F(ButtonTest, ButtonsThatMayNotBeClickedStayQuietAndRunNoHooks)
{
    struct Case {
        const char* name;
        void (*disable)(Button&);
    };
    const Case cases[] = {
        { "not interactable", [](Button& b) { b.SetInteractable(false); } },
        { "component disabled", [](Button& b) { b.SetEnabled(false); } },
        { "object hidden", [](Button& b) { b.GetGameObject().SetActive(false); } },
    };
    CountAfterClicks();
    for (const Case& c : cases) {
        Button& button = MakeButton(c.name, { 0, 0 });
        c.disable(button);
        Step();
        Tap(button.GetGameObject());
        button.Click();
        EXPECT_TRUE(calls.empty()) << c.name;
        GetEngine().Destroy(button.GetGameObject());
        Step();
    }
    // Interactable again, it clicks, and its face has its alpha back.
    Button& button = MakeButton("again", { 0, 0 });
    const float alpha = button.GetGameObject().GetComponent<Image>()->color.a;
    button.SetInteractable(false);
    button.SetInteractable(true);
    EXPECT_FLOAT_EQ(button.GetGameObject().GetComponent<Image>()->color.a, alpha);
    Step();
    Tap(button.GetGameObject());
    EXPECT_EQ(calls, (Calls { "again 1", "again 2", "after click" }));
}

TEST_F(ButtonTest, APanelThatBlocksTouchesShieldsTheButtonsUnderIt)
{
    Button& under = MakeButton("under", { 0, 0 });
    Panel& shield = Ui::CreatePanel(*root, "shield", { 540, 960 }, Color { 0, 0, 0, 0.6f });
    shield.SetBlocksTouches(true);
    Step();
    Tap(under.GetGameObject());
    EXPECT_TRUE(calls.empty());
    // A button on the pop-up, made after the shield, is on top of it.
    Button& onTop = MakeButton("on top", { 0, 0 });
    onTop.GetGameObject().SetParent(&shield.GetGameObject(), Reparent::KeepLocalPosition);
    Step();
    Tap(onTop.GetGameObject());
    EXPECT_EQ(calls, (Calls { "on top 1", "on top 2" }));
}

TEST_F(ButtonTest, AClickMadeInsideAClickRunsTheHooksOnceAndFaultyHandlersDoNotStopTheRest)
{
    Button& inner = MakeButton("inner", { 0, 200 });
    Button& outer = MakeButton("outer", { 0, -200 });
    outer.AddClickHandler([&] { inner.Click(); });
    outer.AddClickHandler([] { throw std::runtime_error("handler failed"); });
    int selfRemoving = 0;
    int id = 0;
    id = outer.AddClickHandler([&] {
        ++selfRemoving;
        outer.RemoveClickHandler(id);
    });
    CountAfterClicks();
    Step();
    Tap(outer.GetGameObject());
    EXPECT_EQ(calls, (Calls { "outer 1", "outer 2", "inner 1", "inner 2", "after click" }));
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "handler failed"));
    calls.clear();
    Tap(outer.GetGameObject());
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(calls.back(), "after click");
}

// Taps land on the widget on every screen shape the game runs on.
class ButtonOnScreensTest : public ButtonTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ButtonOnScreensTest, TapAtTheDrawnPlaceClicks)
{
    BootUi(GetParam().first, GetParam().second);
    root = nullptr;
    Button& corner = MakeButton("corner", { 150, 380 });
    Step();
    // The button is drawn where the tap goes: its colour is there on the frame.
    const Rgba drawn = PixelAt(ScreenOf(corner.GetGameObject()));
    EXPECT_GT(drawn.b, 200);
    Tap(corner.GetGameObject());
    EXPECT_EQ(calls, (Calls { "corner 1", "corner 2" }));
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonOnScreensTest,
    ::testing::Values(std::pair { 540, 960 }, std::pair { 1080, 1920 }, std::pair { 720, 1600 }, std::pair { 768, 1024 }));

TEST_F(ButtonTest, TheTapGoesToWhatIsDrawnOnTopNotToWhatWasMadeLast)
{
    // A bar drawn above a screen made after it (as the menu bar lies over each new screen):
    // the bar's button takes the tap, the screen's touch-blocking backdrop does not.
    Button& bar = MakeButton("bar", { 0, 0 });
    bar.GetGameObject().GetComponent<Image>()->sortingOrder += 100;
    Ui::CreatePanel(*root, "Backdrop", { 8000, 8000 }, Color::Black()).SetBlocksTouches(true);
    Step();
    Tap(bar.GetGameObject());
    EXPECT_EQ(calls, (Calls { "bar 1", "bar 2" }));

    // Drawn at the same order, the one made last is on top.
    calls.clear();
    Button& under = MakeButton("under", { 0, 200 });
    Ui::CreatePanel(*root, "Cover", { 8000, 8000 }, Color::Black()).SetBlocksTouches(true);
    Step();
    Tap(under.GetGameObject());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, APanelInASortingGroupIsDrawnAndTappedAboveAFieldOfHigherOrders)
{
    // A play field whose pieces draw at high orders, then a panel opened over it: the panel's
    // group lifts all of it, the button inside at its own order 0 included.
    Button& field = MakeButton("field", { 0, 0 });
    field.GetGameObject().GetComponent<Image>()->sortingOrder = 50;
    Panel& panel = Ui::CreatePanel(*root, "Panel", { 400, 400 }, Color::Black());
    panel.GetGameObject().AddComponent<SortingGroup>().sortingOrder = 100;
    Ui::ButtonStyle red = style;
    red.color = Color::FromRgb(0xD03030);
    Button& inside = Ui::CreateButton(panel.GetGameObject(), "inside", red, std::string(), { 0, 0 });
    inside.AddClickHandler([this] { calls.push_back("inside"); });
    Step();
    const Rgba drawn = PixelAt(ScreenOf(inside.GetGameObject()));
    EXPECT_GT(drawn.r, 150);
    EXPECT_LT(drawn.b, 100);
    Tap(inside.GetGameObject());
    EXPECT_EQ(calls, (Calls { "inside" }));

    // Without the group the field's order wins, in the picture and for the tap alike.
    calls.clear();
    panel.GetGameObject().GetComponent<SortingGroup>()->SetEnabled(false);
    Step();
    EXPECT_GT(PixelAt(ScreenOf(inside.GetGameObject())).b, 150);
    Tap(inside.GetGameObject());
    EXPECT_EQ(calls, (Calls { "field 1", "field 2" }));
}
