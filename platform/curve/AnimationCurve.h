#pragma once
// A curve authored as keys, the way engine editors draw them: each key has a time, a value and
// the slopes with which the curve arrives (in) and leaves (out). Between two keys the curve is
// the cubic Hermite spline through both values with both slopes; before the first key it holds
// the first value and after the last key the last value. An infinite slope on either side of a
// segment makes it a step: the left key's value holds until the right key's time.
//
// A plain value type: copy it freely. Evaluating never allocates and never throws, whatever
// the time (NaN reads as before the first key), so a per-frame caller can rely on it.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <vector>

namespace Velto::Platform {

struct Keyframe {
    float time { 0 };
    float value { 0 };
    float inTangent { 0 };  // slope (value per unit of time) just before the key
    float outTangent { 0 }; // slope just after the key

    constexpr bool operator==(const Keyframe&) const = default;
};

// A curve whose keys cannot be used: a time or value that is not a finite number, a tangent
// that is NaN, or JSON of the wrong shape. The message names the key.
class CurveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnimationCurve {
public:
    // No keys: the curve is 0 everywhere.
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time, keys of equal time in the order given
    // (two keys at one time make a jump: the later one's value holds from that time on).
    // Throws CurveFormatError for a key that is not usable.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (startTime, startValue) to (endTime, endValue), held beyond both.
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float value) { return AnimationCurve({ Keyframe { 0, value, 0, 0 } }); }

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys;
};

// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
// "time" and "value" are required; a missing tangent is 0 (flat). JSON has no infinity, so a
// step tangent is written as the string "Infinity" or "-Infinity".
// Throws CurveFormatError, naming the faulty key.
AnimationCurve CurveFromJson(const nlohmann::json& json);
nlohmann::json CurveToJson(const AnimationCurve& curve);

} // namespace Velto::Platform
