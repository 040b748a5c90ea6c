#pragma once
// Clips everything drawn under its object, its own pictures and those of all its descendants,
// to a rectangle of `size` world units centred on the object (scaled with it). A scroll list
// puts one on itself so rows half way out are cut at its edges instead of covering what lies
// around it. Clips nest: what is under two is drawn inside both. The UI's hit testing follows
// the same rectangles, so a row's button cannot be pressed where it is not drawn. Lives with
// its object.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

#include <optional>
#include <span>

namespace Velto::Platform {

class GameObject;

class ClipRect final : public Component {
public:
    Vec2 size { 100, 100 };

    Rect WorldBounds() const;
    const char* TypeName() const override { return "ClipRect"; }
};

// The world rectangle the object is drawn within: the overlap of the enabled ClipRects on it and
// on its ancestors; none when nothing clips it. An empty overlap has zero width or height.
std::optional<Rect> ClipOf(const GameObject& object);
// The same, looking only among the enabled ClipRects given (a frame's, gathered once): no
// component of the ancestry is cast, which a frame with hundreds of clipped pictures notices.
std::optional<Rect> ClipOf(const GameObject& object, std::span<ClipRect* const> enabled);

// The part of `a` inside `b`; zero width or height when they do not meet.
Rect Intersect(Rect a, Rect b);

} // namespace Velto::Platform
