#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::UiTest;

// A settings-like screen: a title button on top, two buttons side by side under it and a
// disabled one at the foot, made out of reading order so the order is the layout's, not the
// creation's.
class KeyboardFocusTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        root = &Ui::CreateRoot(GetEngine(), "screen");
        Add("right", { 130, 0 });
        Add("top", { 0, 200 });
        Add("left", { -130, 0 });
        Add("disabled", { 0, -200 }).SetInteractable(false);
        Step();
    }

    Button& Add(const std::string& name, Vec2 position)
    {
        Button& button = Ui::CreateButton(*root, name, {}, name, position);
        button.AddClickHandler([this, name] { clicks.push_back(name); });
        return button;
    }

    void Press(Key key)
    {
        GetEngine().GetInput().KeyDown(key);
        Step();
    }

    std::string FocusedName()
    {
        Component* focused = UiEvents::Of(GetEngine()).Focus().Focused();
        return focused ? focused->GetGameObject().Name() : std::string("(none)");
    }

    GameObject* root { nullptr };
    std::vector<std::string> clicks;
};

TEST_F(KeyboardFocusTest, KeysWalkTheFocusInReadingOrderAndEnterClicks)
{
    struct Move {
        Key key;
        const char* focused;
    };
    const Move walk[] = {
        { Key::Tab, "top" },
        { Key::Tab, "left" },
        { Key::Tab, "right" },
        { Key::Tab, "top" },       // wraps round, past the disabled button
        { Key::BackTab, "right" }, // and back
        { Key::Left, "left" },
        { Key::Left, "left" }, // nothing further left
        { Key::Up, "top" },
        { Key::Down, "left" },
        { Key::Right, "right" },
    };
    for (const Move& move : walk) {
        Press(move.key);
        EXPECT_EQ(FocusedName(), move.focused) << "after key " << static_cast<int>(move.key);
    }
    Press(Key::Return);
    Press(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string> { "right", "right" }));
}

TEST_F(KeyboardFocusTest, TheRingShowsTheFocusAndAPressHidesIt)
{
    Button& top = *root->Find("top")->GetComponent<Button>();
    const Vec2 aboveTop = ScreenOf(Vec2 { 0, 200 + top.HitSize().y / 2 + 8 });
    const Rgba before = PixelAt(aboveTop);
    Press(Key::Tab);
    const Rgba lit = PixelAt(aboveTop);
    // The ring's own colour, drawn opaque.
    auto channel = [](float value) { return static_cast<int>(std::lround(value * 255)); };
    EXPECT_EQ(lit.r, channel(Theme::FOCUS_RING.r));
    EXPECT_EQ(lit.g, channel(Theme::FOCUS_RING.g));
    EXPECT_EQ(lit.b, channel(Theme::FOCUS_RING.b));

    // A finger anywhere takes the focus away, and Enter then clicks nothing.
    TapAt(ScreenOf(Vec2 { 0, -400 }));
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_EQ(PixelAt(aboveTop), before);
    Press(Key::Return);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardFocusTest, APopUpsShieldKeepsTheFocusOnThePopUp)
{
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "top");
    // A pop-up: a shield over the whole screen and its one button, made after the screen.
    GameObject& popup = Ui::CreateRoot(GetEngine(), "popup");
    Ui::CreatePanel(popup, "shield", { 2000, 2000 }, { 0, 0, 0, 0.6f }).SetBlocksTouches(true);
    Button& ok = Ui::CreateButton(popup, "ok", {}, std::string("OK"), { 0, -100 });
    ok.AddClickHandler([this] { clicks.push_back("ok"); });
    Step();

    for (int i = 0; i < 3; ++i) {
        Press(Key::Tab);
        EXPECT_EQ(FocusedName(), "ok");
    }
    Press(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string> { "ok" }));

    // Once the pop-up goes the screen's buttons take the focus again.
    popup.SetActive(false);
    Press(Key::Tab);
    EXPECT_EQ(FocusedName(), "top");
}
