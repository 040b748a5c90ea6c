/*
 * Builds curves from keys or JSON and samples them. CurveFromJson and Linear both end in the
 * constructor that validates and sorts, and Evaluate relies on that: finite times in ascending
 * order let it find a segment by binary search and hand it to Hermite. Step tangents are
 * infinities in memory and strings in JSON, translated by the two tangent helpers.
 */
#include "platform/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Velto::Platform {

namespace {

constexpr float INFINITE_SLOPE = std::numeric_limits<float>::infinity();

// JSON numbers are doubles; one beyond the float range becomes an infinity (which Validate
// refuses for times and values) instead of an undefined conversion.
float ToFloat(double number)
{
    if (std::abs(number) > std::numeric_limits<float>::max())
        return number > 0 ? INFINITE_SLOPE : -INFINITE_SLOPE;
    return static_cast<float>(number);
}

std::string Describe(std::size_t index) { return "curve key " + std::to_string(index); }

// Infinite tangents pass, because they mark steps.
void Validate(const Keyframe& key, std::size_t index)
{
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
        throw CurveFormatError(Describe(index) + ": time and value must be finite numbers");
    if (std::isnan(key.inTangent) || std::isnan(key.outTangent))
        throw CurveFormatError(Describe(index) + ": a tangent is not a number");
}

// Needs left.time <= time < right.time, which Evaluate guarantees; the span is then above zero.
float Hermite(const Keyframe& left, const Keyframe& right, float time)
{
    // Must come before the polynomial: at s = 0 the tangent's weight is 0, and 0 times infinity
    // would give NaN.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent))
        return left.value;
    const float span = right.time - left.time;
    // Position within the segment, 0 at the left key. With flat tangents, keys (0, 0) and (2, 10)
    // at time 1 give s = 0.5, both values weigh 0.5 and the result is 5.
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time; the spline runs over 0..1, so they scale by the span.
    return (2 * s3 - 3 * s2 + 1) * left.value + (s3 - 2 * s2 + s) * span * left.outTangent + (-2 * s3 + 3 * s2) * right.value
        + (s3 - s2) * span * right.inTangent;
}

// A number beyond the float range, such as 1e50, comes back from ToFloat as an infinity and so
// also makes a step.
float TangentFromJson(const nlohmann::json& key, const char* name, std::size_t index)
{
    const auto found = key.find(name);
    if (found == key.end())
        return 0;
    if (found->is_number())
        return ToFloat(found->get<double>());
    if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        if (text == "Infinity")
            return INFINITE_SLOPE;
        if (text == "-Infinity")
            return -INFINITE_SLOPE;
    }
    throw CurveFormatError(Describe(index) + ": \"" + name + "\" must be a number, \"Infinity\" or \"-Infinity\"");
}

nlohmann::json TangentToJson(float tangent)
{
    // The JSON library writes a non-finite number as null, which TangentFromJson would refuse on
    // the way back.
    if (std::isinf(tangent))
        return tangent > 0 ? "Infinity" : "-Infinity";
    return tangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keysInAnyOrder) : keys(std::move(keysInAnyOrder))
{
    // Runs before the sort so that the index in an error is the key's place in the caller's list,
    // and so that no NaN time reaches the comparison, which could not order it.
    for (std::size_t i = 0; i < keys.size(); ++i)
        Validate(keys[i], i);
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    // Equal times would divide by zero; the curve then jumps from startValue to endValue just
    // after that time. Otherwise both inner tangents take the line's slope, 5 for (0, 0) to (2,
    // 10), which makes the spline straight.
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({ Keyframe { startTime, startValue, 0, slope }, Keyframe { endTime, endValue, slope, 0 } });
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0;
    // Written as "not after" so that NaN also lands here.
    if (!(time > keys.front().time))
        return keys.front().value;
    // A curve with one key is always answered by here, so the search below has at least two keys
    // to work with.
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key after `time`; the one before it starts the segment. Keys of equal time
    // are skipped together, so a segment never has a zero span.
    const auto right = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    // Time lies after the first key and before the last, so right is neither begin nor end. With
    // keys at 0, 1, 1 and 2, time 1 picks the key at 2 and the second key at 1, whose value wins.
    return Hermite(*(right - 1), *right, time);
}

AnimationCurve CurveFromJson(const nlohmann::json& json)
{
    // The order of the tests matters: operator[] on a const object must not be given a missing
    // name, so contains comes first. The test on each key below follows the same rule.
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array())
        throw CurveFormatError("a curve is an object with a \"keys\" array");
    std::vector<Keyframe> keys;
    const auto& list = json["keys"];
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& key = list[i];
        if (!key.is_object() || !key.contains("time") || !key.contains("value") || !key["time"].is_number() || !key["value"].is_number())
            throw CurveFormatError(Describe(i) + ": needs the numbers \"time\" and \"value\"");
        keys.push_back(Keyframe { ToFloat(key["time"].get<double>()), ToFloat(key["value"].get<double>()), TangentFromJson(key, "inTangent", i),
            TangentFromJson(key, "outTangent", i) });
    }
    return AnimationCurve(std::move(keys));
}

// Keys are written in sorted order and floats widen to double exactly, so reading the result back
// gives an equal curve.
nlohmann::json CurveToJson(const AnimationCurve& curve)
{
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& key : curve.Keys())
        keys.push_back({ { "time", key.time }, { "value", key.value }, { "inTangent", TangentToJson(key.inTangent) },
            { "outTangent", TangentToJson(key.outTangent) } });
    return { { "keys", std::move(keys) } };
}

} // namespace Velto::Platform
