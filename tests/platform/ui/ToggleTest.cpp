#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::UiTest;

TEST_F(UiTest, AToggleTurnsOnAndOffWithItsMarkAndTellsOnlyRealChanges)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "settings");
    Toggle& sound = Ui::CreateToggle(root, "sound", {}, std::string("Sound"));
    std::vector<bool> heard;
    int afterClick = 0;
    sound.AddValueChangedHandler([&](bool on) { heard.push_back(on); });
    UiEvents::Of(GetEngine()).AddAfterClickHook([&] { ++afterClick; });
    Step();
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(sound.Mark()->ActiveSelf());

    Tap(sound.GetGameObject());
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(sound.Mark()->ActiveSelf());
    Tap(sound.GetGameObject());
    EXPECT_FALSE(sound.IsOn());
    // Set from saved settings: shown, but not heard as a change; setting the same value is none.
    sound.SetIsOn(true, ToggleNotify::No);
    sound.SetIsOn(true);
    EXPECT_TRUE(sound.Mark()->ActiveSelf());
    EXPECT_EQ(heard, (std::vector<bool> { true, false }));
    EXPECT_EQ(afterClick, 2); // a toggle is a button: the menus' hooks run for it

    // Not interactable: the tap changes nothing.
    sound.GetButton().SetInteractable(false);
    Tap(sound.GetGameObject());
    EXPECT_TRUE(sound.IsOn());
}

TEST_F(UiTest, TogglesInAGroupAreTabsWithExactlyOneOn)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "achievements");
    ToggleGroup& group = root.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Ui::ButtonStyle style;
        style.size = { 150, 60 };
        Toggle& tab = Ui::CreateToggle(root, "tab" + std::to_string(i), style, std::to_string(i), { (i - 1) * 170.0f, 0 });
        tab.SetGroup(&group);
        tab.AddValueChangedHandler([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(&tab);
    }
    tabs[0]->SetIsOn(true, ToggleNotify::No);
    Step();
    EXPECT_EQ(group.ActiveToggle(), tabs[0]);

    Tap(tabs[2]->GetGameObject());
    EXPECT_EQ(group.ActiveToggle(), tabs[2]);
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_FALSE(tabs[0]->Mark()->ActiveSelf());
    // The tab that is on stays on when tapped again.
    Tap(tabs[2]->GetGameObject());
    EXPECT_TRUE(tabs[2]->IsOn());
    // The tab left hears first, so its page is gone before the new one shows.
    EXPECT_EQ(changes, (std::vector<std::string> { "0-", "2+" }));

    // A tab that goes away leaves the group working.
    GetEngine().Destroy(tabs[1]->GetGameObject());
    Step();
    Tap(tabs[0]->GetGameObject());
    EXPECT_EQ(group.ActiveToggle(), tabs[0]);
    EXPECT_FALSE(tabs[2]->IsOn());
}

TEST_F(UiTest, AToggleMarkShowsOneOfItsTwoLooks)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "row");
    ToggleMark& star = Ui::CreateToggleMark(root, "star", { 40, 40 }, Color::FromRgb(0xFFD54A), Color::FromRgb(0x404040));
    GameObject& on = *star.GetGameObject().Find("on");
    GameObject& off = *star.GetGameObject().Find("off");
    for (const bool value : { true, false, true }) {
        star.SetIsOn(value);
        EXPECT_EQ(star.IsOn(), value);
        EXPECT_EQ(on.ActiveSelf(), value);
        EXPECT_EQ(off.ActiveSelf(), !value);
    }
}
