#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

#include <map>
#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::UiTest;

// A song-list-like list: 600 units of viewport, rows of 100, each row a button showing its
// index. `filled` counts the fill calls per index, `clicked` the rows clicked.
class ScrollListTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Make(100);
    }

    void Make(int count)
    {
        GameObject& root = Ui::CreateRoot(GetEngine(), "screen");
        list = &Ui::CreateScrollList(root, "songs", { 400, 600 }, 100);
        list->Setup(
            [this](GameObject& parent) -> GameObject& {
                ++built;
                Ui::ButtonStyle style;
                style.size = { 380, 90 };
                Button& row = Ui::CreateButton(parent, "row", style, std::string());
                row.AddClickHandler([this, &row] { clicked.push_back(IndexShownBy(row.GetGameObject())); });
                return row.GetGameObject();
            },
            [this](GameObject& row, int index) {
                ++filled[index];
                row.GetComponentInChildren<Label>()->text = std::to_string(index);
            });
        list->SetCount(count);
    }

    static int IndexShownBy(const GameObject& row) { return std::stoi(row.GetComponentInChildren<Label>()->text); }

    // The row drawn at this height of the viewport (0 is its top), by what it shows.
    int IndexAt(float fromTop)
    {
        const Vec2 world { 0, list->ViewportSize().y / 2 - fromTop };
        for (int i = list->FirstShownIndex(); i <= list->LastShownIndex(); ++i)
            if (GameObject* row = list->RowShowing(i); row && std::abs(row->GetTransform().Position().y - world.y) <= 50)
                return IndexShownBy(*row);
        return -1;
    }

    ScrollList* list { nullptr };
    int built { 0 };
    std::map<int, int> filled;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, AHundredRowsNeedOnlyAViewportOfRowObjects)
{
    Step();
    EXPECT_EQ(list->PooledRowCount(), 6);
    EXPECT_EQ(built, 6);
    EXPECT_EQ(list->FirstShownIndex(), 0);
    EXPECT_EQ(list->LastShownIndex(), 5);
    EXPECT_EQ(IndexAt(50), 0);
    EXPECT_EQ(IndexAt(550), 5);
    EXPECT_FLOAT_EQ(list->MaxScrollOffset(), 100 * 100 - 600);

    // Scrolled through the whole list, the pool grows by the one row a split view needs.
    for (float offset = 0; offset <= list->MaxScrollOffset(); offset += 37) {
        list->SetScrollOffset(offset);
        Step();
    }
    EXPECT_LE(list->PooledRowCount(), 7);
    // Rows that stay in view are not filled again as the list moves.
    for (const auto& [index, times] : filled)
        EXPECT_LE(times, 2) << index;
}

TEST_F(ScrollListTest, DragScrollsWithTheFingerAndCoastsToAStopAfterwards)
{
    Step();
    // Half a screen up in a quick flick.
    Drag(ScreenOf(list->GetGameObject()), { 0, 240 }, 6);
    const float afterRelease = list->ScrollOffset();
    EXPECT_NEAR(afterRelease, 240, 41); // the finger's way, give or take a frame of coasting
    EXPECT_GT(list->Velocity(), 0);
    ASSERT_TRUE(harness->StepUntil([&] { return list->Velocity() == 0; }, 600));
    EXPECT_GT(list->ScrollOffset(), afterRelease + 100);
    EXPECT_LE(list->ScrollOffset(), list->MaxScrollOffset());
    const int top = IndexAt(50);
    EXPECT_EQ(top, static_cast<int>((list->ScrollOffset() + 50) / 100));

    // A slow drag that stops before the finger lifts does not coast.
    const float before = list->ScrollOffset();
    Drag(ScreenOf(list->GetGameObject()), { 0, -100 }, 10, false);
    Step(30);
    harness->Up(0, ScreenOf(list->GetGameObject()) + Vec2 { 0, -100 });
    Step(2);
    EXPECT_NEAR(list->ScrollOffset(), before - 100, 1);
    EXPECT_NEAR(list->Velocity(), 0, 1);
}

TEST_F(ScrollListTest, ScrollingStopsAtBothEnds)
{
    Step();
    Drag(ScreenOf(list->GetGameObject()), { 0, -300 }, 3);
    Step(60);
    EXPECT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(IndexAt(50), 0);
    list->ScrollToIndex(99);
    Step();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScrollOffset());
    EXPECT_EQ(IndexAt(550), 99);
    Drag(ScreenOf(list->GetGameObject()), { 0, 300 }, 3);
    Step(60);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScrollOffset());
}

TEST_F(ScrollListTest, ScrollToIndexAtOnceOrAnimated)
{
    list->ScrollToIndex(50);
    Step();
    EXPECT_EQ(IndexAt(50), 50);
    list->ScrollToIndex(10, 0.3f);
    Step(5);
    EXPECT_GT(list->ScrollOffset(), 1000);
    EXPECT_LT(list->ScrollOffset(), 5000);
    Step(30);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 1000);
    EXPECT_EQ(IndexAt(50), 10);
}

TEST_F(ScrollListTest, ATapOnARowClicksItAndADragThatStartsOnARowScrollsInstead)
{
    list->ScrollToIndex(20);
    Step();
    const Vec2 thirdRow = ScreenOf(list->RowShowing(22)->GetTransform().Position().XY());
    TapAt(thirdRow);
    EXPECT_EQ(clicked, (std::vector<int> { 22 }));

    Drag(thirdRow, { 0, 150 }, 5);
    EXPECT_EQ(clicked, (std::vector<int> { 22 }));
    EXPECT_GT(list->ScrollOffset(), 2000 + 100);
    // The row that was pressed does not stay in its pressed look.
    for (int i = list->FirstShownIndex(); i <= list->LastShownIndex(); ++i)
        EXPECT_FALSE(list->RowShowing(i)->GetComponent<Button>()->Pressed()) << i;
}

TEST_F(ScrollListTest, ShrinkingTheListKeepsTheOffsetInRangeAndHidesSpareRows)
{
    list->ScrollToIndex(90);
    Step();
    list->SetCount(3);
    Step();
    EXPECT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(list->LastShownIndex(), 2);
    int active = 0;
    for (GameObject* row : list->GetGameObject().Children())
        active += row->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    list->SetCount(0);
    Step();
    EXPECT_EQ(list->LastShownIndex(), -1);
    EXPECT_EQ(list->RowShowing(0), nullptr);
}

// The list over a full-screen button, as a screen's text and buttons lie around its list.
class ClippedListTest : public ScrollListTest {
protected:
    static constexpr Color UNDER = Color::FromRgb(0x2E9E44);

    void SetUp() override
    {
        UiTest::SetUp();
        Ui::ButtonStyle style;
        style.size = { 540, 960 };
        style.color = UNDER;
        style.cornerRadius = 0;
        under = &Ui::CreateButton(Ui::CreateRoot(GetEngine(), "under"), "under", style, std::string());
        under->AddClickHandler([this] { ++underClicks; });
        Make(100);
        // Half a row scrolled: row 0 pokes 50 units out of the top, row 6 out of the bottom.
        list->SetScrollOffset(50);
        Step();
    }

    static bool Near(Rgba pixel, Color color)
    {
        auto channel = [](std::uint8_t value, float wanted) { return std::abs(value - wanted * 255) <= 3; };
        return channel(pixel.r, color.r) && channel(pixel.g, color.g) && channel(pixel.b, color.b);
    }

    Button* under { nullptr };
    int underClicks { 0 };
};

TEST_F(ClippedListTest, RowsHalfOutAreCutAtTheListsEdgesAndTakeNoPressThere)
{
    const Color row = Ui::ButtonStyle {}.color;
    struct Probe {
        float y; // world units; the viewport spans -300 to 300
        bool insideList;
    };
    for (const Probe probe : { Probe { 325, false }, Probe { 299, true }, Probe { 275, true }, Probe { -275, true }, Probe { -325, false } }) {
        const Rgba pixel = PixelAt(ScreenOf(Vec2 { 0, probe.y }));
        EXPECT_TRUE(Near(pixel, probe.insideList ? row : UNDER))
            << "y " << probe.y << ": " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }

    // Row 0's button covers y 250 to 340 but is only there inside the list.
    TapAt(ScreenOf(Vec2 { 0, 325 }));
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(underClicks, 1);
    TapAt(ScreenOf(Vec2 { 0, 275 }));
    EXPECT_EQ(clicked, (std::vector<int> { 0 }));
    EXPECT_EQ(underClicks, 1);
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointerOneStepANotch)
{
    Step();
    struct Turn {
        float notches; // positive: away from the player, towards the top of the list
        float startOffset;
        float expected;
    };
    const float step = list->wheelStep;
    const float last = list->MaxScrollOffset();
    for (const Turn turn :
        { Turn { -1, 0, step }, Turn { -3, 0, 3 * step }, Turn { 2, 1000, 1000 - 2 * step }, Turn { 1, 0, 0 }, Turn { -1, last, last } }) {
        list->SetScrollOffset(turn.startOffset);
        Step();
        GetEngine().GetInput().Wheel(ScreenOf(list->GetGameObject()), { 0, turn.notches });
        Step();
        if (turn.expected != turn.startOffset) {
            EXPECT_NE(list->Velocity(), 0); // it glides there rather than jumping
        }
        ASSERT_TRUE(harness->StepUntil([&] { return list->Velocity() == 0; }, 120));
        EXPECT_FLOAT_EQ(list->ScrollOffset(), turn.expected) << turn.notches << " from " << turn.startOffset;
    }

    // Outside the list the wheel turns nothing.
    list->SetScrollOffset(0);
    GetEngine().GetInput().Wheel(ScreenOf(Vec2 { 0, 400 }), { 0, -1 });
    Step(30);
    EXPECT_EQ(list->ScrollOffset(), 0);
}

TEST_F(ScrollListTest, NumberedRowsRunFromZeroDownwardsInAFixedSetOfRows)
{
    // Twenty-two rows numbered 0 to -21, of which -2 and -10 are empty slots the filler hides.
    std::map<int, int> numbersBySlot;
    std::vector<int> numbersFilled;
    GameObject& root = Ui::CreateRoot(GetEngine(), "numbered");
    ScrollList& numbered = Ui::CreateScrollList(root, "numbered", { 400, 600 }, 100, { 0, 0 });
    numbered.SetupNumbered([](GameObject& parent) -> GameObject& { return Ui::CreateNode(parent, "row"); },
        [&](GameObject& row, int slot, int rowNumber) {
            numbersFilled.push_back(rowNumber);
            numbersBySlot[slot] = rowNumber;
            row.SetActive(rowNumber != -2 && rowNumber != -10);
        });
    numbered.PrepareRows();
    const std::vector<GameObject*> fixedRows = numbered.RowObjects();
    EXPECT_EQ(fixedRows.size(), 7u);
    EXPECT_TRUE(numbersFilled.empty());

    numbered.SetRowNumberRange(-21);
    Step();
    EXPECT_EQ(numbered.Count(), 22);
    EXPECT_EQ(numbered.LowestRowNumber(), -21);
    EXPECT_EQ(numbersFilled, (std::vector<int> { 0, -1, -2, -3, -4, -5 }));
    EXPECT_FALSE(numbered.RowShowing(2)->ActiveSelf());

    // Scrolling refills only the rows coming into view, in the same row objects, and the empty
    // slot stays hidden while it is in view.
    numbersFilled.clear();
    numbered.SetScrollOffset(150);
    Step();
    EXPECT_EQ(numbersFilled, (std::vector<int> { -6, -7 }));
    EXPECT_FALSE(numbered.RowShowing(2)->ActiveSelf());
    for (float offset = 0; offset <= numbered.MaxScrollOffset(); offset += 45) {
        numbered.SetScrollOffset(offset);
        Step();
        for (int hidden : { 2, 10 }) {
            if (GameObject* row = numbered.RowShowing(hidden)) {
                EXPECT_FALSE(row->ActiveSelf()) << "row " << -hidden << " at offset " << offset;
            }
        }
    }
    EXPECT_EQ(numbered.RowObjects(), fixedRows);
    EXPECT_EQ(numbered.RowNumberOf(numbered.LastShownIndex()), -21);
}

TEST_F(ScrollListTest, TheArrowKeysWalkTheFocusThroughTheWholeList)
{
    Step();
    auto press = [&](Key key) {
        GetEngine().GetInput().KeyDown(key);
        Step();
    };
    auto focusedIndex = [&] {
        Component* focused = UiEvents::Of(GetEngine()).Focus().Focused();
        return focused ? IndexShownBy(focused->GetGameObject()) : -1;
    };
    press(Key::Tab);
    ASSERT_EQ(focusedIndex(), 0);
    // Down past the last row in view scrolls the list, a row a key, and the focus follows.
    for (int i = 1; i <= 12; ++i) {
        press(Key::Down);
        EXPECT_EQ(focusedIndex(), i);
    }
    EXPECT_GT(list->ScrollOffset(), 0);
    press(Key::Return);
    EXPECT_EQ(clicked, (std::vector<int> { 12 }));
    for (int i = 11; i >= 0; --i)
        press(Key::Up);
    EXPECT_EQ(focusedIndex(), 0);
    EXPECT_EQ(list->ScrollOffset(), 0);
    press(Key::Up); // nothing above the first row
    EXPECT_EQ(focusedIndex(), 0);
}
