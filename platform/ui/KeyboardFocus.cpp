/*
 * Moves the keyboard focus between widgets, submits the focused one and draws the ring round it.
 * Update turns a key press into a target through Next or Toward, which both choose from a freshly
 * built Candidates list, and hands it to SetFocus, where the focused handle is changed. Toward
 * turns to ScrollAndTake when nothing lies further up or down. No list of candidates is kept
 * between key presses, so widgets that appear, move or become covered are accounted for at the
 * next one.
 */
#include "platform/ui/KeyboardFocus.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velto::Platform {

namespace {

Vec2 Centre(const Rect& rect) { return { rect.x + rect.width / 2, rect.y + rect.height / 2 }; }

// Reading order: a widget whose centre is higher comes first; widgets whose centres are
// within half the smaller height of each other stand on one line and go left to right.
bool ReadsBefore(const Rect& a, const Rect& b)
{
    const Vec2 ca = Centre(a);
    const Vec2 cb = Centre(b);
    // Heights 80 and 60 give 30 here: centres 25 apart vertically share a line and go by x,
    // centres 40 apart go by y, where the larger y is the higher one.
    const float line = std::min(a.height, b.height) / 2;
    if (std::fabs(ca.y - cb.y) > line)
        return ca.y > cb.y;
    return ca.x < cb.x;
}

// Above every picture of the widget, so the ring is not hidden under its own label.
int TopSortingOrder(const GameObject& object)
{
    // An object with no picture in its whole subtree returns this lowest value, which SetFocus
    // turns into order 0.
    int top = std::numeric_limits<int>::min();
    // The ring is left out because it stays on the object once added; counting it would lift its
    // order by one each time the widget is focused again.
    for (const auto& component : object.Components())
        if (const auto* drawn = dynamic_cast<const Renderable*>(component.get()); drawn && !dynamic_cast<const FocusRing*>(drawn))
            top = std::max(top, drawn->sortingOrder);
    for (const GameObject* child : object.Children())
        top = std::max(top, TopSortingOrder(*child));
    return top;
}

} // namespace

Focusable* AsFocusable(Component* component) { return component ? dynamic_cast<Focusable*>(component) : nullptr; }

// The old widget loses its ring and is told first, while the handle still names it; only then does
// the handle move on. Null just takes the focus away.
void KeyboardFocus::SetFocus(Component* widget)
{
    Component* old = focused.Get();
    // Choosing the focused widget again does nothing, so Toward can return it to mean that the
    // focus stays.
    if (old == widget)
        return;
    if (old) {
        // The ring is switched off, not removed, and is found again when the focus returns.
        if (FocusRing* ring = old->GetGameObject().GetComponent<FocusRing>())
            ring->SetEnabled(false);
        if (Focusable* was = AsFocusable(old))
            was->OnFocusChanged(false);
    }
    focused = Handle<Component>(widget);
    Focusable* now = AsFocusable(widget);
    if (!now)
        return;
    GameObject& object = widget->GetGameObject();
    FocusRing* ring = object.GetComponent<FocusRing>();
    if (!ring)
        ring = &object.AddComponent<FocusRing>();
    ring->SetEnabled(true);
    const int top = TopSortingOrder(object);
    // With the widget's highest picture at 7 the ring gets 8. The check also keeps the lowest int
    // from being taken for a real order.
    ring->sortingOrder = top == std::numeric_limits<int>::min() ? 0 : top + 1;
    // Told last, so the handle and the ring are already in place if the widget looks at them.
    now->OnFocusChanged(true);
}

bool KeyboardFocus::Reachable(Component& widget, const Focusable& focusable) const
{
    if (!focusable.CanFocus())
        return false;
    // Reachable when a press at its centre would land on it (or on something of its own).
    GameObject* hit = events.HitTest(Centre(focusable.FocusBounds()));
    // The hit may be a child of the widget, so its ancestors are searched too. A press that hits
    // nothing skips the loop and answers false.
    for (GameObject* at = hit; at; at = at->Parent())
        if (at == &widget.GetGameObject())
            return true;
    return false;
}

std::vector<Component*> KeyboardFocus::Candidates() const
{
    std::vector<Component*> found;
    engine.ForEachObjectOfType<Component>([&](Component& component) {
        if (Focusable* focusable = AsFocusable(&component); focusable && Reachable(component, *focusable))
            found.push_back(&component);
    });
    // Stable, so widgets that tie in reading order keep the order in which the engine listed them.
    std::stable_sort(found.begin(), found.end(),
        [](Component* a, Component* b) { return ReadsBefore(AsFocusable(a)->FocusBounds(), AsFocusable(b)->FocusBounds()); });
    return found;
}

Component* KeyboardFocus::Next(int step) const
{
    const std::vector<Component*> candidates = Candidates();
    if (candidates.empty())
        return nullptr;
    const auto at = std::find(candidates.begin(), candidates.end(), focused.Get());
    // With no focus, or with the focused widget out of reach, Tab starts at the first candidate
    // and Shift+Tab at the last.
    if (at == candidates.end())
        return step > 0 ? candidates.front() : candidates.back();
    const int count = static_cast<int>(candidates.size());
    const int index = static_cast<int>(at - candidates.begin());
    // Adding count before the second remainder keeps the index from going negative: of 5
    // candidates, index 0 with step -1 gives 4, and index 4 with step 1 gives 0.
    return candidates[static_cast<std::size_t>(((index + step) % count + count) % count)];
}

Component* KeyboardFocus::Toward(Vec2 direction) const
{
    Focusable* current = AsFocusable(focused.Get());
    if (!current)
        return Next(1);
    const Vec2 from = Centre(current->FocusBounds());
    Component* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Component* candidate : Candidates()) {
        if (candidate == focused.Get())
            continue;
        const Vec2 to = Centre(AsFocusable(candidate)->FocusBounds()) - from;
        // The distance ahead in the arrow's direction; widgets behind, level with the focus or at
        // most one unit ahead are passed over.
        const float along = to.x * direction.x + to.y * direction.y;
        if (along <= 1)
            continue;
        // Straight ahead beats nearer but off to the side.
        const float across = std::fabs(to.x * direction.y - to.y * direction.x);
        // For the right arrow, a widget 100 ahead and 60 to the side scores 220 and loses to one
        // 200 straight ahead, which scores 200.
        const float score = along + across * 2;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best)
        return best;
    // Only the up and down arrows scroll. If that finds nothing either, the focus stays where it
    // is.
    Component* scrolled = direction.y != 0 ? ScrollAndTake(direction) : nullptr;
    return scrolled ? scrolled : focused.Get();
}

// Needs a focused widget that is Focusable; Toward has checked this before calling.
Component* KeyboardFocus::ScrollAndTake(Vec2 direction) const
{
    Component* current = focused.Get();
    ScrollList* list = nullptr;
    for (GameObject* at = current->GetGameObject().Parent(); at && !list; at = at->Parent())
        list = at->GetComponent<ScrollList>();
    // Measured before the scroll, since the rows move with it and the old place could not be found
    // afterwards.
    const Vec2 place = Centre(AsFocusable(current)->FocusBounds());
    // The down arrow has a negative y and asks for 1 row, the up arrow for -1.
    if (!list || !list->ScrollByRows(direction.y < 0 ? 1 : -1))
        return nullptr;
    // Rows are reused as the list moves: the one to take is the one now at the focus's place.
    Component* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Component* candidate : Candidates()) {
        bool inList = false;
        // Keeps the focus inside the list: a button outside it could be nearer to the old place
        // than any row.
        for (GameObject* at = candidate->GetGameObject().Parent(); at && !inList; at = at->Parent())
            inList = at == &list->GetGameObject();
        const float distance = (Centre(AsFocusable(candidate)->FocusBounds()) - place).Length();
        if (inList && distance < nearestDistance) {
            nearestDistance = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

void KeyboardFocus::Update()
{
    Input& input = engine.GetInput();
    Component* current = focused.Get();
    Focusable* focusable = AsFocusable(current);
    // Done before the keys are read, so Enter cannot submit a widget that was just disabled and
    // Tab starts afresh. Both locals are reset because the branches below use them.
    if (current && (!focusable || !focusable->CanFocus())) {
        Clear();
        current = nullptr;
        focusable = nullptr;
    }
    // One chain, so at most one of these keys acts in a frame, and a move wins over a submit. Up
    // and Down leave a text field too, while Left and Right are kept for it.
    if (input.GetKeyDown(Key::Tab))
        SetFocus(Next(1));
    else if (input.GetKeyDown(Key::BackTab))
        SetFocus(Next(-1));
    else if (input.GetKeyDown(Key::Up))
        SetFocus(Toward({ 0, 1 }));
    else if (input.GetKeyDown(Key::Down))
        SetFocus(Toward({ 0, -1 }));
    else if (input.GetKeyDown(Key::Left) && !(focusable && focusable->TakesText()))
        SetFocus(Toward({ -1, 0 }));
    else if (input.GetKeyDown(Key::Right) && !(focusable && focusable->TakesText()))
        SetFocus(Toward({ 1, 0 }));
    // A text field submits by itself, in order with the typing of the same frame (see TextEdit).
    else if (focusable && !focusable->TakesText() && (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)))
        focusable->OnSubmit(); // may destroy the widget at the end of the frame; nothing here uses it after
    // Asked afresh every frame, so a field that goes away with the focus never leaves it on.
    const Focusable* now = AsFocusable(focused.Get());
    input.SetTextWanted(now && now->TakesText());
}

void FocusRing::Draw(RenderContext& context)
{
    Focusable* widget = nullptr;
    for (const auto& component : GetGameObject().Components())
        if ((widget = AsFocusable(component.get())))
            break;
    if (!widget)
        return;
    const Rect inner = widget->FocusBounds();
    // With margin 6 and thickness 4 each side grows by 10, so a 200 by 80 widget gets a 220 by 100
    // outline.
    const Rect outer { inner.x - margin - thickness, inner.y - margin - thickness, inner.width + 2 * (margin + thickness),
        inner.height + 2 * (margin + thickness) };
    context.FillRect({ outer.x, outer.y, outer.width, thickness }, color);
    context.FillRect({ outer.x, outer.y + outer.height - thickness, outer.width, thickness }, color);
    // The side strips stop short of the top and bottom ones, so a see-through colour is not
    // painted twice at the corners.
    context.FillRect({ outer.x, outer.y + thickness, thickness, outer.height - 2 * thickness }, color);
    context.FillRect({ outer.x + outer.width - thickness, outer.y + thickness, thickness, outer.height - 2 * thickness }, color);
}

} // namespace Velto::Platform
