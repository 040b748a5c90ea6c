#pragma once
// The easing curves a tween can follow. Each maps the linear progress 0..1 of one loop to the
// fraction of the way from the start value to the end value; the Back curves overshoot, so
// their result leaves 0..1 for a while, which is the point of them.

namespace Velto::Platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Progress outside 0..1 is clamped first.
float EaseValue(Ease ease, float progress);

} // namespace Velto::Platform
