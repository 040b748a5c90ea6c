#pragma once
// Draws everything under its object as one unit at its own sorting order: a panel opened over a
// play field stays above it whatever orders the field's pieces use, and inside the group each
// renderable keeps its own order. Taps follow the same order (UiEvents), so what is seen on
// top is what is pressed.

#include "platform/engine/Component.h"

#include <compare>
#include <span>

namespace Velto::Platform {

class GameObject;

class SortingGroup final : public Component {
public:
    int sortingOrder { 0 };
    const char* TypeName() const override { return "SortingGroup"; }
};

// Where a renderable of `ownOrder` on `object` is drawn: by its nearest group's order, then its
// own inside the group; outside any group by its own order alone.
struct DrawOrder {
    int outer { 0 };
    int inner { 0 };
    auto operator<=>(const DrawOrder&) const = default;
};
DrawOrder DrawOrderIn(const GameObject& object, int ownOrder);
// The same, looking only among the enabled groups given (a frame's, gathered once).
DrawOrder DrawOrderIn(const GameObject& object, int ownOrder, std::span<SortingGroup* const> enabled);

} // namespace Velto::Platform
