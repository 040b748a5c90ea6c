#include "platform/core/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Velto::Platform {

nlohmann::ordered_json FloatToJson(float value)
{
    if (!std::isfinite(value))
        return nullptr; // JSON has no infinity or NaN; nlohmann would write null anyway
    // The shortest text of the float, read as a double, is the double nearest to that text; the
    // writer then prints that double with digits that read back as the same double. A very few
    // floats (7.038531e-26 is one) sit so close to a rounding boundary that the double of their
    // shortest text rounds to a neighbouring float; those are stored as their exact double.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(text, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

nlohmann::ordered_json DoubleToJson(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    return value;
}

float FloatFromJson(const nlohmann::ordered_json& json)
{
    const double value = json.get<double>(); // null is nlohmann's type_error
    // FLT_MAX's own shortest text reads back a hair above it and rounds down to it; only a
    // value that would round to infinity is out of range.
    const auto narrowed = static_cast<float>(value);
    if (std::isinf(narrowed) && std::isfinite(value))
        throw std::out_of_range("a number beyond a float's range");
    return narrowed;
}

double DoubleFromJson(const nlohmann::ordered_json& json)
{
    return json.get<double>(); // null is nlohmann's type_error
}

} // namespace Velto::Platform
