/*
 * Turns linear progress into an eased fraction with one closed formula per curve, holding no
 * state. EaseValue clamps the progress and then switches on the curve; OutBounce alone goes to a
 * helper because it is pieced together from four parabolas.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velto::Platform {

namespace {

// The usual overshoot of the Back curves: about 10 % beyond the end value.
constexpr float BACK = 1.70158f;
// Each half of InOutBack is scaled by 0.5, so the larger constant, about 2.59, keeps its overshoot
// near 10 % of the whole distance.
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float HALF_PI = std::numbers::pi_v<float> / 2;

// The parabolas meet at 1, and the last three dip to 0.75, 0.9375 and 0.984375; t = 0.5 gives
// 0.765625.
float OutBounceValue(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4 * t * t * t;
        const float u = 1 - t;
        return 1 - 4 * u * u * u;
    }
    case Ease::InSine: return 1 - std::cos(t * HALF_PI);
    case Ease::OutSine: return std::sin(t * HALF_PI);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * std::numbers::pi_v<float>));
    case Ease::InBack: return t * t * ((BACK + 1) * t - BACK);
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + u * u * ((BACK + 1) * u + BACK);
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2 * t;
            return 0.5f * u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT);
        }
        // u runs from -1 to 0 here, so the halves join at 0.5 and the curve ends at 1.
        const float u = 2 * t - 2;
        return 0.5f * (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2);
    }
    case Ease::OutBounce: return OutBounceValue(t);
    }
    return t;
}

} // namespace Velto::Platform
