/*
 * Scrolls a long list through a small pool of row objects. Drags, coasting, the wheel's glide,
 * tweens and direct calls all end in one clamped offset; Layout turns it into a range of indexes,
 * binds pooled rows to that range and fills those that took a new index. SetScrollOffset only
 * marks the list dirty, and LateUpdate then lays out once for the frame, while SetCount,
 * RefreshRows and the jumps lay out at once. The movements share offset and velocity, so a new one
 * has to take over from the last.
 */
#include "platform/ui/ScrollList.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/ClipRect.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Velto::Platform {

namespace {

// Slower than this (UI units a second) a coasting list stops.
constexpr float REST_SPEED = 1;
// A finger held still this long before lifting lets the list go without a push.
constexpr double HOLD_BEFORE_LIFT = 0.1;

void SetLayerBelow(GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (GameObject* child : object.Children())
        SetLayerBelow(*child, layer);
}

} // namespace

void ScrollList::Awake()
{
    UiEvents::Of(GetEngine());
    SetViewportSize(viewport);
}

void ScrollList::Setup(RowBuilder rowBuilder, RowFiller rowFiller)
{
    builder = std::move(rowBuilder);
    filler = std::move(rowFiller);
    // Fill prefers a numbered filler, so one left from an earlier SetupNumbered would shut this
    // one out.
    numberedFiller = nullptr;
    dirty = true;
}

void ScrollList::SetupNumbered(RowBuilder rowBuilder, NumberedRowFiller rowFiller)
{
    builder = std::move(rowBuilder);
    filler = nullptr;
    numberedFiller = std::move(rowFiller);
    dirty = true;
}

void ScrollList::SetRowNumberRange(int lowest, int highest)
{
    // Set before SetCount, which fills rows at once and needs the new top number: lowest -9 and
    // highest 0 give 10 rows, and index 3 is row number -3.
    highestRowNumber = highest;
    SetCount(highest - lowest + 1);
}

// Calls the builder unchecked, so callers test it first. The new row stays inactive with index -1
// until Layout binds it.
void ScrollList::AddRow()
{
    GameObject& made = builder(GetGameObject());
    if (made.Parent() != &GetGameObject())
        made.SetParent(&GetGameObject(), Reparent::KeepLocalPosition);
    SetLayerBelow(made, GetGameObject().Layer());
    made.SetActive(false);
    rows.push_back({ Handle<GameObject>(&made), -1 });
}

void ScrollList::PrepareRows()
{
    const float pitch = Pitch();
    if (!builder || pitch <= 0)
        return;
    // One line more than fits, for a view that cuts a line at each end: 800 / 100 gives 8 + 1 = 9
    // lines, or 18 rows in two columns.
    const int split = (static_cast<int>(std::ceil(viewport.y / pitch)) + 1) * Columns();
    std::erase_if(rows, [](const Row& row) { return !row.object.Get(); });
    while (static_cast<int>(rows.size()) < split)
        AddRow();
    dirty = true;
}

std::vector<GameObject*> ScrollList::RowObjects() const
{
    std::vector<GameObject*> objects;
    for (const Row& row : rows)
        if (GameObject* object = row.object.Get())
            objects.push_back(object);
    return objects;
}

void ScrollList::SetViewportSize(Vec2 size)
{
    viewport = size;
    BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    if (!collider)
        collider = &GetGameObject().AddComponent<BoxCollider2D>();
    collider->size = size;
    ClipRect* clip = GetGameObject().GetComponent<ClipRect>();
    if (!clip)
        clip = &GetGameObject().AddComponent<ClipRect>();
    clip->size = size;
    SetScrollOffset(offset);
}

void ScrollList::SetCount(int value)
{
    count = std::max(0, value);
    offset = std::clamp(offset, 0.0f, MaxScrollOffset());
    Layout(true);
}

void ScrollList::RefreshRows() { Layout(true); }

float ScrollList::MaxScrollOffset() const
{
    // No spacing follows the last line: 10 lines of 100 with spacing 10 take 10 * 110 - 10 = 1090,
    // which leaves 290 to scroll in a viewport of 800.
    const float content = paddingTop + paddingBottom + (count > 0 ? LineCount() * Pitch() - spacing : 0.0f);
    return std::max(0.0f, content - viewport.y);
}

void ScrollList::SetScrollOffset(float value)
{
    const float clamped = std::clamp(value, 0.0f, MaxScrollOffset());
    if (clamped != offset)
        dirty = true;
    offset = clamped;
}

bool ScrollList::ScrollByRows(int rowsToMove)
{
    scrollTween.Kill();
    wheelTarget.reset();
    velocity = 0;
    const float before = offset;
    SetScrollOffset(offset + static_cast<float>(rowsToMove) * Pitch());
    // Laid out now rather than in LateUpdate, so RowShowing is already right when the caller asks
    // for the row it moved to.
    Layout(false);
    return offset != before;
}

void ScrollList::ScrollToIndex(int index, float duration)
{
    scrollTween.Kill();
    wheelTarget.reset();
    velocity = 0;
    const float target = std::clamp(paddingTop + std::max(0, index) / Columns() * Pitch(), 0.0f, MaxScrollOffset());
    if (duration <= 0) {
        SetScrollOffset(target);
        Layout(false);
        return;
    }
    // Tied to the list, so the callback never runs once the list is gone.
    scrollTween = Tweening::Float(offset, target, duration, [this](float v) { SetScrollOffset(v); })
                      .SetEase(Ease::OutCubic)
                      .SetClock(TweenClock::Unscaled)
                      .SetTarget(*this);
}

GameObject* ScrollList::RowShowing(int index) const
{
    for (const Row& row : rows)
        if (row.index == index && index >= 0)
            return row.object.Get();
    return nullptr;
}

void ScrollList::LateUpdate()
{
    if (wheelTarget) {
        // An exponential glide: quick at first, easing into the place the notches asked for,
        // the same way at any frame rate.
        const float dt = GetEngine().GetTime().unscaledDeltaTime;
        const float before = offset;
        wheelTarget = std::clamp(*wheelTarget, 0.0f, MaxScrollOffset()); // the list may have shrunk meanwhile
        const float left = *wheelTarget - offset;
        // With a time constant of 0.08 and a frame of 0.016 s the share is 1 - exp(-0.2), about
        // 18%, so 120 units left shrink by about 22. Under half a unit the rest is taken whole,
        // since the exponential alone only creeps closer.
        const float step = std::fabs(left) < 0.5f ? left : left * (1 - std::exp(-dt / std::max(wheelGlideSeconds, 0.001f)));
        SetScrollOffset(offset + step);
        velocity = dt > 0 ? (offset - before) / dt : 0;
        if (offset == *wheelTarget) {
            wheelTarget.reset();
            velocity = 0;
        }
    } else if (!dragging && velocity != 0) {
        const float dt = GetEngine().GetTime().unscaledDeltaTime;
        SetScrollOffset(offset + velocity * dt);
        // The power ties the loss to time, not frames: at 0.135, a speed of 1000 is 135 after a
        // second at any frame rate.
        velocity *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity) < REST_SPEED || offset <= 0 || offset >= MaxScrollOffset())
            velocity = 0;
    }
    if (dirty)
        Layout(false);
}

void ScrollList::OnPointerDown(const PointerEvent&)
{
    scrollTween.Kill();
    wheelTarget.reset();
    velocity = 0;
    dragging = true;
    lastMoveTime = GetEngine().GetTime().unscaledTime;
}

void ScrollList::OnPointerDrag(const PointerEvent& event)
{
    SetScrollOffset(offset + event.worldDelta.y);
    const Time& time = GetEngine().GetTime();
    const float dt = time.unscaledDeltaTime;
    if (event.worldDelta.y != 0)
        lastMoveTime = time.unscaledTime;
    if (dt > 0) {
        // Smoothed, so one jerky frame at the end of a flick does not decide the coasting speed.
        const float instant = event.worldDelta.y / dt;
        // At 60 frames a second the weight is about 0.17, a sixth of the way to the newest
        // reading; a frame of 0.1 s or longer replaces the old speed.
        velocity = Lerp(velocity, instant, std::min(1.0f, dt * 10));
    }
}

void ScrollList::OnPointerUp(const PointerEvent&, bool)
{
    dragging = false;
    // The smoothed speed may still hold the movement from before a pause, so the time of the last
    // real movement decides.
    if (GetEngine().GetTime().unscaledTime - lastMoveTime > HOLD_BEFORE_LIFT)
        velocity = 0;
}

void ScrollList::OnPointerCancel()
{
    dragging = false;
    velocity = 0;
}

void ScrollList::OnWheel(Vec2 notches)
{
    if (dragging || notches.y == 0)
        return;
    scrollTween.Kill();
    // A turn away from the player shows earlier rows. Notches during a glide add to where it
    // is going, so a quick spin goes as far as its notches say.
    const float from = wheelTarget ? *wheelTarget : offset;
    // With a step of 120, two notches of -1 from offset 300 aim at 420, then 540. The clamp keeps
    // notches from piling up past an end, so a turn back acts at once.
    wheelTarget = std::clamp(from - notches.y * wheelStep, 0.0f, MaxScrollOffset());
}

void ScrollList::Fill(GameObject& row, int slot, int index)
{
    if (!filler && !numberedFiller)
        return;
    // A row that fails is logged and the layout goes on to the next one.
    try {
        if (numberedFiller)
            numberedFiller(row, slot, RowNumberOf(index));
        else
            filler(row, index);
    } catch (const std::exception& e) {
        Log::Error("Exception while filling row " + std::to_string(index) + " of list '" + Name() + "': " + e.what());
    }
}

void ScrollList::Layout(bool refill)
{
    // Cleared first, so a filler that moves the list marks it dirty again and gets another layout.
    dirty = false;
    const float pitch = Pitch();
    if (count == 0 || pitch <= 0) {
        firstShown = 0;
        lastShown = -1;
    } else {
        const int lines = LineCount();
        // Lines that only touch an edge are left out. With rows of 100, no spacing or padding and
        // a viewport of 800, offset 250 gives floor(1.5) + 1 = 2 to ceil(10.5) - 1 = 10, and
        // offset 200 gives 2 to 9.
        const int firstLine = std::clamp(static_cast<int>(std::floor((offset - paddingTop - rowHeight) / pitch)) + 1, 0, lines - 1);
        const int lastLine = std::clamp(static_cast<int>(std::ceil((offset + viewport.y - paddingTop) / pitch)) - 1, firstLine, lines - 1);
        firstShown = firstLine * Columns();
        lastShown = std::min(count - 1, (lastLine + 1) * Columns() - 1);
    }
    const int needed = lastShown - firstShown + 1;

    // The pool only grows: rows made once are kept for the life of the list.
    std::erase_if(rows, [](const Row& row) { return !row.object.Get(); });
    while (static_cast<int>(rows.size()) < needed && builder)
        AddRow();

    // Rows already showing an index still in view keep it; the others take the new indexes.
    indexShown.assign(static_cast<std::size_t>(std::max(needed, 0)), 0);
    for (Row& row : rows) {
        if (row.index >= firstShown && row.index <= lastShown && !indexShown[static_cast<std::size_t>(row.index - firstShown)])
            indexShown[static_cast<std::size_t>(row.index - firstShown)] = 1;
        else
            row.index = -1;
    }
    int nextIndex = firstShown;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        Row& row = rows[slot];
        GameObject* object = row.object.Get();
        const bool wasShown = row.index >= 0;
        if (!wasShown) {
            while (nextIndex <= lastShown && indexShown[static_cast<std::size_t>(nextIndex - firstShown)])
                ++nextIndex;
            if (nextIndex <= lastShown) {
                row.index = nextIndex;
                indexShown[static_cast<std::size_t>(nextIndex - firstShown)] = 1;
            }
        }
        if (row.index < 0) {
            object->SetActive(false);
            continue;
        }
        const int line = row.index / Columns();
        const float column = static_cast<float>(row.index % Columns()) - static_cast<float>(Columns() - 1) / 2;
        const float top = paddingTop + static_cast<float>(line) * pitch - offset;
        object->GetTransform().SetLocalPosition({ column * columnPitch, viewport.y / 2 - top - rowHeight / 2, 0 });
        // Shown before it is filled, so the filler may hide it; it stays so until filled again.
        if (!wasShown || refill) {
            object->SetActive(true);
            Fill(*object, static_cast<int>(slot), row.index);
        }
    }
}

} // namespace Velto::Platform
