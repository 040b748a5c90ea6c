#pragma once
// How both games store a float or a double in JSON, so their files agree on every value.
//
// A float is written as the shortest decimal text that reads back as the very same float (0.1f is
// "0.1", not the digits of its double widening); a double in the shortest text of the double. A
// stored null (the writer's form of an infinity or NaN, which JSON cannot hold) and a number
// beyond a float's range are refused on reading, so a record holding one takes its reader's
// damaged-file path instead of carrying NaN into play. (A number beyond a double's range never
// gets this far: the JSON parser itself refuses it.)

#include <nlohmann/json.hpp>

namespace Velto::Platform {

nlohmann::ordered_json FloatToJson(float value);
// Raises std::out_of_range for a number beyond a float's range and nlohmann's type_error for null
// or anything that is not a number.
float FloatFromJson(const nlohmann::ordered_json& json);

nlohmann::ordered_json DoubleToJson(double value);
// Raises nlohmann's type_error for null or anything that is not a number.
double DoubleFromJson(const nlohmann::ordered_json& json);

} // namespace Velto::Platform
