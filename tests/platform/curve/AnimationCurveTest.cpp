/*
 * Checks how a keyframed curve is built, evaluated and carried through JSON. Evaluation is a table
 * of curve, time and expected value run by one loop, with the expected numbers worked out from the
 * cubic Hermite formula. The other tests hand over keys out of order or with values that must be
 * refused, send a curve through CurveFromJson and CurveToJson and back, and match the text of the
 * CurveFormatError that malformed JSON raises.
 */
#include "platform/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Velto::Platform;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// The Hermite blend from 0 to 1 with both tangents zero, so it gives the expected value of a flat
// segment. At s = 0.25 it is 0.0625 * 2.5 = 0.15625.
float Smoothstep(float s) { return s * s * (3 - 2 * s); }

} // namespace

TEST(AnimationCurveTest, EvaluatesKnownValues)
{
    const AnimationCurve flat({ { 0, 0, 0, 0 }, { 1, 1, 0, 0 } });
    // Slope 2 over a span of 2: the tangents must scale with the span to stay a straight line.
    const AnimationCurve wideLine({ { 0, 0, 2, 2 }, { 2, 4, 2, 2 } });
    // Rises to 1 in the middle and falls back: the middle key's tangents are flat.
    const AnimationCurve hill({ { 0, 0, 0, 0 }, { 0.5f, 1, 0, 0 }, { 1, 0, 0, 0 } });
    // An infinite tangent at either end of a segment, here a positive out tangent and a negative
    // in tangent, makes the segment hold its first key's value: 0.2 until time 1.
    const AnimationCurve step({ { 0, 0.2f, 0, INF }, { 1, 0.8f, 0, 0 } });
    const AnimationCurve stepByInTangent({ { 0, 0.2f, 0, 0 }, { 1, 0.8f, -INF, 0 } });
    // The two keys at 0.5 form a segment of zero length, which has no slope to interpolate. Time
    // 0.49 still lies in the first segment, at s = 0.49 / 0.5 = 0.98.
    const AnimationCurve jump({ { 0, 0, 0, 0 }, { 0.5f, 0.25f, 0, 0 }, { 0.5f, 0.75f, 0, 0 }, { 1, 1, 0, 0 } });
    // The Hermite basis with a non-zero out tangent only: h(s) = s - 2s^2 + s^3 for m0 = 1, span 1.
    const AnimationCurve bulge({ { 0, 0, 0, 1 }, { 1, 0, 0, 0 } });

    // For wideLine at time 0.5, s is 0.25 and each tangent counts as 2 * 2 = 4: 4 * 0.15625 + 4 *
    // 0.140625 - 4 * 0.046875 = 1. Unscaled tangents would miss the line.
    const CurveCase cases[] = {
        { "linear keys", AnimationCurve::Linear(0, 0, 1, 1), 0.3f, 0.3f },
        { "linear keys with an offset", AnimationCurve::Linear(10, 5, 20, 25), 12.5f, 10 },
        { "flat tangents are a smoothstep", flat, 0.25f, Smoothstep(0.25f) },
        { "flat tangents are a smoothstep", flat, 0.5f, 0.5f },
        { "flat tangents are a smoothstep", flat, 0.9f, Smoothstep(0.9f) },
        { "tangents scale with the span", wideLine, 1, 2 },
        { "tangents scale with the span", wideLine, 0.5f, 1 },
        { "a middle key is hit exactly", hill, 0.5f, 1 },
        { "each segment is its own spline", hill, 0.75f, 1 - Smoothstep(0.5f) },
        { "an out tangent alone bends the curve", bulge, 0.5f, 0.125f },
        { "a single key holds everywhere", AnimationCurve::Constant(0.4f), -3, 0.4f },
        { "a single key holds everywhere", AnimationCurve::Constant(0.4f), 7, 0.4f },
        { "no keys is zero", AnimationCurve(), 0.5f, 0 },
        { "before the first key holds its value", AnimationCurve::Linear(0.2f, 0.1f, 0.8f, 0.9f), -1, 0.1f },
        { "after the last key holds its value", AnimationCurve::Linear(0.2f, 0.1f, 0.8f, 0.9f), 1.5f, 0.9f },
        { "at the last key exactly", AnimationCurve::Linear(0.2f, 0.1f, 0.8f, 0.9f), 0.8f, 0.9f },
        { "after the last key, to infinity", AnimationCurve::Linear(0, 0, 1, 1), INF, 1 },
        { "NaN reads as before the first key", AnimationCurve::Linear(0, 0.3f, 1, 1), NaN, 0.3f },
        { "an infinite out tangent is a step", step, 0.99f, 0.2f },
        { "an infinite in tangent is a step", stepByInTangent, 0.5f, 0.2f },
        { "a step ends at the next key", step, 1, 0.8f },
        { "two keys at one time jump: before", jump, 0.49f, 0.25f * Smoothstep(0.98f) },
        { "two keys at one time jump: at it, the later key", jump, 0.5f, 0.75f },
    };
    for (const CurveCase& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what << ", at " << c.time;
}

TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSortedByTime)
{
    // With slope 1 at both keys the sorted curve is the line value = time, so 0.25 must read 0.25.
    const AnimationCurve curve({ { 1, 1, 1, 1 }, { 0, 0, 1, 1 } });
    EXPECT_EQ(curve.Keys().front().time, 0);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.25f, 1e-6f);
}

TEST(AnimationCurveTest, RefusesKeysThatCannotBeEvaluated)
{
    // Infinite tangents are absent from this list because they are valid and mean a step; a NaN
    // tangent is refused. Each faulty key is paired with a good one.
    const Keyframe faulty[] = { { NaN, 0, 0, 0 }, { INF, 0, 0, 0 }, { 0, NaN, 0, 0 }, { 0, -INF, 0, 0 }, { 0, 0, NaN, 0 } };
    for (const Keyframe& key : faulty)
        EXPECT_THROW(AnimationCurve({ { 0.5f, 0, 0, 0 }, key }), CurveFormatError) << key.time << " " << key.value;
}

TEST(AnimationCurveTest, ReadsAndWritesTheJsonForm)
{
    const auto json = nlohmann::json::parse(R"({"keys": [
        {"time": 0, "value": 0.1, "inTangent": 0, "outTangent": "Infinity"},
        {"time": 0.5, "value": 0.6},
        {"time": 1, "value": 1, "inTangent": 2, "outTangent": -1.5}]})");
    const AnimationCurve curve = CurveFromJson(json);
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].outTangent, INF);
    EXPECT_EQ(curve.Keys()[1], (Keyframe { 0.5f, 0.6f, 0, 0 })) << "missing tangents are flat";
    EXPECT_EQ(curve.Keys()[2], (Keyframe { 1, 1, 2, -1.5f }));
    // The first key's out tangent was read from the string "Infinity", as JSON has no number for
    // it, so 0.1 holds until the key at 0.5.
    EXPECT_NEAR(curve.Evaluate(0.4f), 0.1f, 1e-6f);
    EXPECT_EQ(CurveFromJson(CurveToJson(curve)), curve) << CurveToJson(curve).dump();
}

TEST(AnimationCurveTest, MalformedJsonNamesTheFault)
{
    struct Case {
        const char* json;
        const char* message;
    };
    // Key numbers in the messages count from 0. The last case is a finite double, but 1e300
    // exceeds the largest float, about 3.4e38, so it must be refused as not finite.
    const Case cases[] = {
        { R"([{"time": 0, "value": 0}])", "\"keys\" array" },
        { R"({"keys": {"time": 0}})", "\"keys\" array" },
        { R"({"keys": [{"time": 0, "value": 0}, {"time": 1}]})", "curve key 1: needs the numbers" },
        { R"({"keys": [{"time": "0", "value": 0}]})", "curve key 0: needs the numbers" },
        { R"({"keys": [{"time": 0, "value": 0, "inTangent": "steep"}]})", "curve key 0: \"inTangent\" must be" },
        { R"({"keys": [{"time": 0, "value": 0, "outTangent": null}]})", "curve key 0: \"outTangent\" must be" },
        { R"({"keys": [{"time": 0, "value": 1e300}]})", "curve key 0: time and value must be finite" },
    };
    for (const Case& c : cases) {
        try {
            CurveFromJson(nlohmann::json::parse(c.json));
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test too.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const CurveFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}
