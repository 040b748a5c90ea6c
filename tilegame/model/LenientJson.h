#pragma once
// Reading the members of game-data records (configuration, version list, game state, profile)
// without trusting the file: a member that is missing keeps the field's default, and a member of
// the wrong type, or a number out of the field's range, is logged and also keeps the default.
// One damaged member therefore never costs the rest of the record, and nothing throws.
//
// A whole number may be written in any JSON number form that reads back to the same value
// (5, 5.0, 5e0); a fraction where a whole number belongs is the wrong type.

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "tilegame/model/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Velto::Pellora::LenientJson {

namespace Detail {

template<typename T>
bool Convert(const Json& json, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T>, "records hold signed whole numbers only");
        if (json.is_number_integer() || json.is_number_unsigned()) {
            if (json.is_number_unsigned()) {
                const auto value = json.get<std::uint64_t>();
                if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return false;
                out = static_cast<T>(value);
                return true;
            }
            const auto value = json.get<std::int64_t>();
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) || value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return false;
            out = static_cast<T>(value);
            return true;
        }
        if (json.is_number_float()) {
            const double value = json.get<double>();
            // For signed T the bounds are -2^n and 2^n (one past the largest), both exact in a double.
            if (!std::isfinite(value) || std::trunc(value) != value || value < static_cast<double>(std::numeric_limits<T>::min())
                || value >= -static_cast<double>(std::numeric_limits<T>::min()))
                return false;
            out = static_cast<T>(value);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number())
            return false;
        const double value = json.get<double>();
        if (std::is_same_v<T, float> && std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
            return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string())
            return false;
        out = json.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no lenient reading for this type");
    }
}

template<typename T>
bool Convert(const Json& json, std::vector<T>& out)
{
    if (!json.is_array())
        return false;
    std::vector<T> values;
    values.reserve(json.size());
    for (const Json& element : json) {
        T value {};
        if (!Convert(element, value))
            return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

} // namespace Detail

// Reads `key` of the object into `field`; answers false (after a warning naming the record and
// member) when the member is there but unusable. A JSON null reads as "missing".
template<typename T>
bool Read(const Json& object, std::string_view key, T& field, std::string_view record)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return true;
    T value = field;
    if (Detail::Convert(*it, value)) {
        field = std::move(value);
        return true;
    }
    Platform::Log::Warning(std::string(record) + ": member \"" + std::string(key) + "\" has the wrong type or range, keeping its default");
    return false;
}

// Parses record text; a discarded value when it is not JSON at all or nests deeper than any
// record (see JsonDepth.h).
inline Json Parse(std::string_view text) { return Platform::ParseJsonOrDiscarded<Json>(text); }

} // namespace Velto::Pellora::LenientJson
