#pragma once
// What a widget implements to take the keyboard focus (see KeyboardFocus): buttons, toggles and
// text inputs. Tab and the arrows move the focus between the widgets that can take it; Enter,
// and Space for widgets that take no text, submit the focused one as a click would.

#include "platform/core/Math.h"

namespace Velto::Platform {

class Focusable {
public:
    virtual ~Focusable() = default;

    // Whether it can be focused now: active, enabled and interactable.
    virtual bool CanFocus() const = 0;
    // The world rectangle the focus ring goes round and the focus moves between.
    virtual Rect FocusBounds() const = 0;
    virtual void OnSubmit() = 0;
    virtual void OnFocusChanged(bool /*focused*/) {}
    // Widgets that take typed text keep Space for the text.
    virtual bool TakesText() const { return false; }
};

} // namespace Velto::Platform
