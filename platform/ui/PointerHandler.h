#pragma once
// What a UI component implements to receive touches from UiEvents. A press goes to the
// handler on the touched object (or its nearest ancestor that has one) and stays with it until
// the finger lifts; a press that moves further than a small distance is handed to the nearest
// handler that scrolls, so a list scrolls under a finger that started on one of its rows. The
// mouse wheel goes to the nearest handler that scrolls under the pointer.

#include "platform/core/Math.h"

namespace Velto::Platform {

struct PointerEvent {
    int fingerId { 0 };
    Vec2 screen;     // pixels, origin at the lower left
    Vec2 world;      // in the UI camera's world units
    Vec2 worldDelta; // movement since the last event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    // `inside`: the finger lifted over the object the press began on.
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*inside*/) {}
    // The press was taken over by a scrolling handler, or the system cancelled the touch.
    virtual void OnPointerCancel() {}
    // True for handlers that take over presses that move (scroll lists).
    virtual bool Scrolls() const { return false; }
    // The wheel turned over the handler, in notches; positive y turns away from the player.
    virtual void OnWheel(Vec2 /*notches*/) {}
};

} // namespace Velto::Platform
