#pragma once
// The keyboard focus of the UI, for players without a touch screen: Tab moves it to the next
// widget that can take it (reading order: top to bottom, then left to right), Shift+Tab back,
// the arrows to the nearest one in their direction, and Enter (or Space) submits the focused
// widget as a click would. Only widgets a finger could reach take the focus: one covered by a
// pop-up's shield or scrolled out of its list is skipped. The first key that moves the focus
// shows it; a press of a finger or the mouse elsewhere hides it again, as on a desktop. An arrow
// that finds nothing further inside a scroll list scrolls the list a row instead, and the focus
// stays where it is on the screen, on the row that moved under it.
//
// Owned by UiEvents, which runs it every frame after the touches. The focused widget carries a
// FocusRing while it has the focus.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Theme.h"

#include <vector>

namespace Velto::Platform {

class Engine;
class Focusable;
class UiEvents;

class KeyboardFocus {
public:
    KeyboardFocus(Engine& engine, const UiEvents& events) : engine(engine), events(events) {}

    // The focused widget's component, or null.
    Component* Focused() const { return focused.Get(); }
    // Gives the focus to a widget (a text input that was tapped), or takes it away with null.
    void SetFocus(Component* widget);
    void Clear() { SetFocus(nullptr); }

    // The widgets that can take the focus now, in Tab order.
    std::vector<Component*> Candidates() const;

    void Update();

private:
    bool Reachable(Component& widget, const Focusable& focusable) const;
    Component* Next(int step) const;
    Component* Toward(Vec2 direction) const;
    Component* ScrollAndTake(Vec2 direction) const;

    Engine& engine;
    const UiEvents& events;
    Handle<Component> focused;
};

// The outline drawn round the focused widget, on the widget's own object so that it is clipped
// and stacked with it. Added and switched on by KeyboardFocus.
class FocusRing final : public Renderable {
public:
    Color color { Theme::FOCUS_RING };
    float thickness { 4 }; // UI units
    float margin { 6 };

    void Draw(RenderContext& context) override;
    const char* TypeName() const override { return "FocusRing"; }
};

// The object's Focusable component, or null.
Focusable* AsFocusable(Component* component);

} // namespace Velto::Platform
