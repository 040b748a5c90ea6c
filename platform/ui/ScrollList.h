#pragma once
// A vertical list that shows any number of rows with only as many row objects as fit in its
// viewport: rows that scroll out are reused for the rows scrolling in, and the fill callback
// puts the right data into them. The list's object is the centre of the viewport; its
// collider (made here) is the area that takes drags and the wheel. Drag to scroll, with inertia
// after the finger lifts, or turn the mouse wheel, which glides a step a notch; rows may hold
// buttons, and a press on one that starts to move scrolls instead.
//
// Rows are clipped at the viewport's edges (a ClipRect made here): a row half way out shows only
// its part inside, and its buttons take presses only there. A filler may hide its row (an empty
// slot); the row stays hidden until it is filled again.
//
//     list.Setup([](GameObject& parent) -> GameObject& { return MakeSongRow(parent); },
//                [&](GameObject& row, int index) { ShowSong(row, songs[index]); });
//     list.SetCount(songs.size());
//
// Lists that number their rows from 0 at the top downwards (0, -1, -2, ... down to a lowest row
// number) give a filler that takes the row object, its slot in the fixed set and the row number:
//
//     list.SetupNumbered(MakeSongRow, [&](GameObject& row, int slot, int rowNumber) { ... });
//     list.SetRowNumberRange(1 - songCount, 0);
//
// On a wide screen a list may set its rows side by side: with `columns` above one, indexes run
// left to right along a line and lines run down, `columnPitch` apart from centre to centre.
// Scrolling, paging and the row numbers count lines and indexes as before.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerHandler.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Velto::Platform {

class GameObject;

class ScrollList final : public Component, public PointerHandler {
public:
    // Makes one row object under the given parent; called only while the pool grows.
    using RowBuilder = std::function<GameObject&(GameObject& parent)>;
    // Shows the data of `index` in a row; called when a row comes into view.
    using RowFiller = std::function<void(GameObject& row, int index)>;
    // Shows the data of a row number (0 at the top, negative below) in the row of that slot.
    using NumberedRowFiller = std::function<void(GameObject& row, int slot, int rowNumber)>;

    float rowHeight { 100 };
    float spacing { 0 };
    float paddingTop { 0 };
    float paddingBottom { 0 };
    int columns { 1 };
    float columnPitch { 0 };
    float decelerationRate { 0.135f }; // the part of its speed a coasting list keeps after a second
    float wheelStep { 120 };           // how far one notch of the wheel scrolls
    float wheelGlideSeconds { 0.08f }; // the time constant of the glide that follows a notch

    void Setup(RowBuilder builder, RowFiller filler);
    void SetupNumbered(RowBuilder builder, NumberedRowFiller filler);
    void SetViewportSize(Vec2 size);
    Vec2 ViewportSize() const { return viewport; }

    // Keeps the scroll position where it can and fills the shown rows again.
    void SetCount(int count);
    int Count() const { return count; }
    // The rows from `highest` at the top down to `lowest`: highest - lowest + 1 of them.
    void SetRowNumberRange(int lowest, int highest = 0);
    int LowestRowNumber() const { return highestRowNumber - count + 1; }
    int HighestRowNumber() const { return highestRowNumber; }
    int RowNumberOf(int index) const { return highestRowNumber - index; }

    // Builds the whole fixed set of row objects now (as many as a view split between two rows
    // shows), so a screen can bind them before any data arrives.
    void PrepareRows();
    // The row objects of the fixed set, in slot order.
    std::vector<GameObject*> RowObjects() const; // Fills every shown row again, for data that changed in place.
    void RefreshRows();

    // 0 shows the first row at the top; MaxScrollOffset the last row at the bottom.
    float ScrollOffset() const { return offset; }
    void SetScrollOffset(float value);
    float MaxScrollOffset() const;
    // Scrolls at once by whole rows (positive: further down the list), as far as it can; answers
    // whether it moved. The keyboard focus walks a list this way.
    bool ScrollByRows(int rows);
    // Brings the row to the top as far as the list can scroll, at once or over the duration.
    void ScrollToIndex(int index, float duration = 0);

    float Velocity() const { return velocity; }
    bool Dragging() const { return dragging; }
    int FirstShownIndex() const { return firstShown; }
    int LastShownIndex() const { return lastShown; }
    // The row object showing this index, or null when it is not in view.
    GameObject* RowShowing(int index) const;
    int PooledRowCount() const { return static_cast<int>(rows.size()); }

    void Awake() override;
    void LateUpdate() override;
    bool Scrolls() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerCancel() override;
    void OnWheel(Vec2 notches) override;
    const char* TypeName() const override { return "ScrollList"; }

private:
    struct Row {
        Handle<GameObject> object;
        int index { -1 };
    };

    float Pitch() const { return rowHeight + spacing; }
    int Columns() const { return std::max(columns, 1); }
    int LineCount() const { return (count + Columns() - 1) / Columns(); }
    void Layout(bool refill);
    void Fill(GameObject& row, int slot, int index);
    void AddRow();

    RowBuilder builder;
    RowFiller filler;
    NumberedRowFiller numberedFiller;
    int highestRowNumber { 0 };
    Vec2 viewport { 500, 800 };
    int count { 0 };
    float offset { 0 };
    float velocity { 0 };
    bool dragging { false };
    double lastMoveTime { 0 };
    bool dirty { true };
    int firstShown { 0 };
    int lastShown { -1 };
    std::vector<Row> rows;
    std::vector<char> indexShown; // scratch for Layout, reused
    Tween scrollTween;
    std::optional<float> wheelTarget; // where the wheel's glide is going
};

} // namespace Velto::Platform
