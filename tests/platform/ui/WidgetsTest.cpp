#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

#include <cmath>
#include <limits>

using namespace Velto::Platform;
using Velto::Testing::UiTest;

namespace {

const Color TRACK = Color::FromRgb(0x202020);
const Color FILL = Color::FromRgb(0x00FF00);

bool LooksLike(Rgba pixel, Color color)
{
    auto near = [](std::uint8_t channel, float value) { return std::abs(channel - value * 255) < 24; };
    return near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b);
}

} // namespace

TEST_F(UiTest, ProgressBarDrawsItsValueAsAFillFromTheLeft)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "screen");
    ProgressBar& bar = Ui::CreateProgressBar(root, "progress", { 400, 40 }, TRACK, FILL);
    struct Case {
        float value;
        float shown;
    };
    for (const Case& c :
        { Case { 0.25f, 0.25f }, Case { 1.7f, 1 }, Case { -3, 0 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 }, Case { 0.5f, 0.5f } }) {
        bar.SetValue(c.value);
        EXPECT_FLOAT_EQ(bar.Value(), c.shown);
        EXPECT_FLOAT_EQ(bar.Fill()->fillAmount, c.shown);
    }
    Step();
    // At 0.5 the left quarter is filled and the right quarter is the track.
    EXPECT_TRUE(LooksLike(PixelAt(ScreenOf(Vec2 { -100, 0 })), FILL));
    EXPECT_TRUE(LooksLike(PixelAt(ScreenOf(Vec2 { 100, 0 })), TRACK));

    bar.AnimateTo(1, 0.5f);
    Step(40);
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    EXPECT_TRUE(LooksLike(PixelAt(ScreenOf(Vec2 { 190, 0 })), FILL));
    // An animation of a bar that is gone simply stops.
    bar.AnimateTo(0, 0.5f);
    GetEngine().Destroy(bar.GetGameObject());
    Step(40);
}

TEST_F(UiTest, PanelGroupAlphaFadesEverythingUnderItAndCompoundsNestedPanels)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "screen");
    Panel& popup = Ui::CreatePanel(root, "popup", { 400, 300 }, Color::FromRgb(0x334455), 20);
    Label& title = Ui::CreateLabel(popup.GetGameObject(), "title", "Title", 32, Color::White(), { 0, 100 });
    Panel& inner = Ui::CreatePanel(popup.GetGameObject(), "inner", { 200, 100 }, Color { 1, 1, 1, 0.5f });
    Image& icon = Ui::CreateImage(inner.GetGameObject(), "icon", { 40, 40 }, Color::White());
    Image& popupFace = *popup.GetGameObject().GetComponent<Image>();
    Image& innerFace = *inner.GetGameObject().GetComponent<Image>();

    popup.alpha = 0.5f;
    inner.alpha = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(popupFace.color.a, 0.5f);
    EXPECT_FLOAT_EQ(title.color.a, 0.5f);
    EXPECT_FLOAT_EQ(innerFace.color.a, 0.125f);
    EXPECT_FLOAT_EQ(icon.color.a, 0.25f);

    // A widget that fades itself keeps its own alpha under the group's.
    title.color.a = 0.2f;
    Step();
    EXPECT_FLOAT_EQ(title.color.a, 0.1f);

    // The usual pop-up entrance: the group fades in, and everything ends at its own alpha.
    popup.alpha = 0;
    inner.alpha = 1;
    Tweening::To<&Panel::alpha>(popup, 1, 0.25f);
    Step(5);
    EXPECT_GT(icon.color.a, 0);
    EXPECT_LT(icon.color.a, 1);
    Step(20);
    EXPECT_FLOAT_EQ(popupFace.color.a, 1);
    EXPECT_FLOAT_EQ(title.color.a, 0.2f);
    EXPECT_FLOAT_EQ(innerFace.color.a, 0.5f);
    EXPECT_FLOAT_EQ(icon.color.a, 1);
}

TEST_F(UiTest, RoundedPanelLeavesItsCornersEmpty)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "screen");
    Ui::CreatePanel(root, "card", { 300, 200 }, Color::White(), 40);
    Step();
    EXPECT_TRUE(LooksLike(PixelAt(ScreenOf(Vec2 { 0, 0 })), Color::White()));
    EXPECT_TRUE(LooksLike(PixelAt(ScreenOf(Vec2 { -148, 98 })), Color::Black()));
    EXPECT_TRUE(LooksLike(PixelAt(ScreenOf(Vec2 { -148, 0 })), Color::White()));
}

TEST_F(UiTest, GridPlacesVisibleChildrenRowByRowAndStopsWhenSwitchedOff)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "screen");
    GridLayout& grid = Ui::CreateGrid(root, "grid", { 100, 50 }, 2, { 10, 20 });
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Ui::CreateNode(grid.GetGameObject(), "cell" + std::to_string(i)));
    Step();
    // Two columns, three rows: 210 wide, 190 high, centred.
    EXPECT_EQ(grid.ContentSize(), (Vec2 { 210, 190 }));
    const Vec2 expected[] = { { -55, 70 }, { 55, 70 }, { -55, 0 }, { 55, 0 }, { -55, -70 } };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cells[i]->GetTransform().LocalPosition().XY(), expected[i]) << i;

    // A hidden cell gives its place to the next one.
    cells[1]->SetActive(false);
    Step();
    EXPECT_EQ(cells[2]->GetTransform().LocalPosition().XY(), (Vec2 { 55, 35 }));

    // Switched off, the grid leaves its children where a screen put them.
    grid.SetEnabled(false);
    cells[0]->GetTransform().SetLocalPosition({ 0, -800 });
    Step();
    EXPECT_EQ(cells[0]->GetTransform().LocalPosition().XY(), (Vec2 { 0, -800 }));

    // Columns first, anchored at the top: a column of tabs reading downwards.
    grid.fill = GridFill::ColumnsFirst;
    grid.anchor = GridAnchor::Top;
    grid.lineLength = 4;
    grid.SetEnabled(true);
    Step();
    EXPECT_EQ(cells[0]->GetTransform().LocalPosition().XY(), (Vec2 { 0, -25 }));
    EXPECT_EQ(cells[4]->GetTransform().LocalPosition().XY(), (Vec2 { 0, -235 }));
}

TEST_F(UiTest, TableSizesColumnsAndRowsByTheirLargestCellsAndClosesUpHiddenOnes)
{
    GameObject& root = Ui::CreateRoot(GetEngine(), "result");
    TableLayout& table = Ui::CreateTable(root, "table", 2, { 10, 4 });
    // A result screen's rows: a name and its value, the second row taller.
    Image& a = Ui::CreateImage(table.GetGameObject(), "a", { 200, 40 }, Color::White());
    Image& b = Ui::CreateImage(table.GetGameObject(), "b", { 60, 40 }, Color::White());
    Image& c = Ui::CreateImage(table.GetGameObject(), "c", { 120, 80 }, Color::White());
    Image& d = Ui::CreateImage(table.GetGameObject(), "d", { 90, 20 }, Color::White());
    Image& e = Ui::CreateImage(table.GetGameObject(), "e", { 50, 50 }, Color::White());
    Step();
    // Columns 200 and 90 wide, rows 40, 80 and 50 high: 300 by 178, centred.
    EXPECT_EQ(table.ContentSize(), (Vec2 { 300, 178 }));
    struct Expect {
        Image* cell;
        Vec2 at;
    };
    for (const Expect& x :
        { Expect { &a, { -50, 69 } }, Expect { &b, { 105, 69 } }, Expect { &c, { -50, 5 } }, Expect { &d, { 105, 5 } }, Expect { &e, { -50, -64 } } })
        EXPECT_EQ(x.cell->GetTransform().LocalPosition().XY(), x.at) << x.cell->Name();

    // Hiding the wide cell moves every later one up a place: columns of 90 and 120, rows of 80 and 50.
    a.GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(table.ContentSize(), (Vec2 { 220, 134 }));
    EXPECT_EQ(b.GetTransform().LocalPosition().XY(), (Vec2 { -65, 27 }));
    EXPECT_EQ(c.GetTransform().LocalPosition().XY(), (Vec2 { 50, 27 }));
}
