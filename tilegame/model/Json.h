#pragma once
// The JSON flavour of the song records: members keep the order in which the records declare
// their fields, so the files read the same as the game writes them.

#include "platform/core/JsonNumbers.h"
#include "platform/core/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Velto::Pellora {

using Json = nlohmann::ordered_json;

// A whole-number field read from a file: any number that fits it (a fraction is cut towards zero,
// as before), and std::out_of_range for one that does not. A plain conversion of a double out of
// an integer's range is undefined behaviour, so a damaged file must never reach one.
template<typename T>
T ReadWholeNumber(const Json& json, std::string_view key)
{
    const auto refuse = [key] { return std::out_of_range(std::string(key) + " does not fit its field"); };
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<T>(value))
            throw refuse();
        return static_cast<T>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value))
            throw refuse();
        return static_cast<T>(value);
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (!Platform::WholeNumberFits<T>(value))
            throw refuse();
        return static_cast<T>(value);
    }
    return json.get<T>(); // a boolean reads as 0 or 1; anything else is nlohmann's type_error
}

// Reads a member when it is there; a record written by an older build may lack newer fields, and
// then the field keeps its default. A member of the wrong type is an error (nlohmann's type_error),
// a number that does not fit its field std::out_of_range: either way the record is refused.
template<typename T>
void ReadMember(const Json& json, std::string_view key, T& field)
{
    auto it = json.find(key);
    if (it == json.end())
        return;
    if constexpr (std::is_enum_v<T>)
        field = static_cast<T>(ReadWholeNumber<std::underlying_type_t<T>>(*it, key));
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        field = ReadWholeNumber<T>(*it, key);
    else
        it->get_to(field);
}

// A float member in the form both games share (platform/core/JsonNumbers.h).
void ReadFloatMember(const Json& json, std::string_view key, float& field);

// A record is always a JSON object; anything else is refused with std::invalid_argument.
void ExpectObject(const Json& json, const char* record);

} // namespace Velto::Pellora
