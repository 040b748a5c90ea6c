#pragma once
// A widget that draws itself, with no buttons or labels of its own (a keyboard, a progress bar),
// and tells the UI trace what it shows instead: one element or more, each with the area it is
// drawn in and what a reader needs of it. The trace adds the rectangle on the screen and the path.

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Velto::Platform {

struct TracedElement {
    Rect world;                    // where it is drawn, in world units
    nlohmann::ordered_json fields; // "type" first, "text" (what a reader says), then its own state
};

class TracedWidget {
public:
    // Nothing while it draws nothing.
    virtual std::vector<TracedElement> TracedElements() const = 0;

protected:
    ~TracedWidget() = default;
};

} // namespace Velto::Platform
