#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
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
