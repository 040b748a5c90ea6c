#pragma once
// Where a label's text may spread once the player's text scale has enlarged it: up to the
// edges of the box it sits on (Label::Box), of the list that clips it and of the camera's
// view, and not into what stands beside, above or below it in that box. A picture there (a
// row's button, a preview) is a wall; a neighbouring label shares the gap between the two,
// each taking the half on its side, so two labels that grow toward each other meet without
// overlapping. What overlapped the label already as designed (a number on its badge) is not
// in its way. Text in a list is no larger than the list's window, wherever it scrolls.
//
// The label is then drawn smaller, whole, where its enlarged text would not fit (see Label).

#include "platform/core/Math.h"

namespace Velto::Platform {

class Label;

namespace TextRoom {

// The largest size, in world units, the label's text may be drawn at from where it stands;
// infinite along an axis nothing bounds.
Vec2 Of(const Label& label, const Rect& view);

} // namespace TextRoom

} // namespace Velto::Platform
