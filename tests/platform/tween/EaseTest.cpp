/*
 * Checks EaseValue, which maps a progress to an eased value, against worked points, at both ends
 * of each listed curve, and over a fine sweep for overshoot. Failure messages print the curve as
 * its enum number.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Velto::Platform;

namespace {

struct EaseCase {
    Ease ease;
    float progress;
    float expected;
};

// A curve added to Ease has to be added here by hand, or the end-point test will not cover it.
constexpr Ease ALL[] = { Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InSine,
    Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutBounce };

} // namespace

TEST(EaseTest, CurvesPassThroughKnownPoints)
{
    // OutQuad is 1 - (1 - t)², so at 0.25 it gives 1 - 0.5625 = 0.4375. InOutQuad at 0.25 is 2t² =
    // 0.125.
    const EaseCase cases[] = {
        { Ease::Linear, 0.3f, 0.3f },
        { Ease::InQuad, 0.5f, 0.25f },
        { Ease::OutQuad, 0.5f, 0.75f },
        { Ease::OutQuad, 0.25f, 0.4375f },
        { Ease::InOutQuad, 0.25f, 0.125f },
        { Ease::InOutQuad, 0.75f, 0.875f },
        { Ease::InCubic, 0.5f, 0.125f },
        { Ease::OutCubic, 0.5f, 0.875f },
        { Ease::InOutCubic, 0.25f, 0.0625f },
        { Ease::OutSine, 1.0f / 3.0f, 0.5f },
        { Ease::InOutSine, 0.5f, 0.5f },
        { Ease::OutBounce, 0.5f, 0.765625f },
        // Outside 0..1 the progress is clamped, so a late frame never runs past the end value.
        { Ease::OutQuad, 1.5f, 1.0f },
        { Ease::InQuad, -0.5f, 0.0f },
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.progress), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.progress;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (Ease ease : ALL) {
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5f) << static_cast<int>(ease);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5f) << static_cast<int>(ease);
    }
}

TEST(EaseTest, BackCurvesOvershootAndTheOthersStayInRange)
{
    float highestOutBack = 0;
    float lowestInBack = 0;
    // The sweep takes 101 samples including both ends.
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        highestOutBack = std::max(highestOutBack, EaseValue(Ease::OutBack, t));
        lowestInBack = std::min(lowestInBack, EaseValue(Ease::InBack, t));
        for (Ease ease : { Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutSine, Ease::OutBounce }) {
            EXPECT_GE(EaseValue(ease, t), -1e-5f);
            EXPECT_LE(EaseValue(ease, t), 1 + 1e-5f);
        }
    }
    // Near the peak the curve is flat, so samples 0.01 apart come well within the tolerance of
    // about a tenth overshoot.
    EXPECT_NEAR(highestOutBack, 1.1f, 0.01f);
    EXPECT_NEAR(lowestInBack, -0.1f, 0.01f);
}
