// Any bytes as the JSON of an animation curve (a song's difficulty graph): read, then evaluated
// across and beyond its keys. Reading ends in a curve or CurveFormatError; evaluating any curve
// read gives a number.

#include "platform/core/JsonDepth.h"
#include "platform/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto json = Velto::Platform::ParseJsonOrDiscarded<nlohmann::json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.is_discarded())
        return 0;
    try {
        const Velto::Platform::AnimationCurve curve = Velto::Platform::CurveFromJson(json);
        for (float time : { -1e30f, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 3.0f, 1e30f })
            (void)curve.Evaluate(time);
    } catch (const Velto::Platform::CurveFormatError&) {
    }
    return 0;
}
