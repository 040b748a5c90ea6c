#pragma once
// The JSON form of the framework's records: their fields in declaration order, nested records
// as objects, lists as arrays, enumerations as numbers, written compact. A record lists its stored fields once:
//
//     struct DateTime {
//         std::int32_t Year { 0 };
//         std::int32_t Month { 0 };
//         OVO_FIELDS(Year, Month)
//     };
//     std::string text = Ovo::JsonText(record);      // {"Year":2024,"Month":3}
//     Ovo::ReadJsonText(text, record);               // fields missing from the text keep their value
//
// Floats and doubles take the form both games share (platform/core/JsonNumbers.h): the shortest
// decimal that reads back the same number (0.1, not 0.10000000149011612), and a stored null (or,
// for a float, a number beyond its range) refused. Reading raises (nlohmann::json's exceptions,
// std::out_of_range for such a float) on text that is not JSON, on a record that is not an object
// and on a value of the wrong kind.

#include "platform/core/JsonDepth.h"
#include "platform/core/Math.h"
#include "platform/core/WholeNumber.h"
#include "timeline/framework/ValueTypes.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <type_traits>
#include <vector>

namespace Ovo {

using Json = nlohmann::ordered_json;

#define OVO_VISIT_FIELD(field) visit(#field, self.field);
// Lists the stored fields of a record, in the order they are written.
#define OVO_FIELDS(...)                                                                  \
    template<typename Self, typename Visitor>                                            \
    static void VisitFields(Self& self, Visitor&& visit)                                 \
    {                                                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(OVO_VISIT_FIELD, __VA_ARGS__))          \
    }

template<typename T>
concept JsonRecord = requires(T& record) { T::VisitFields(record, [](const char*, auto&) {}); };

Json ToJson(bool value);
Json ToJson(float value);
Json ToJson(double value);
Json ToJson(const std::string& value);
Json ToJson(Velto::Platform::Vec2 value);
Json ToJson(Velto::Platform::Vec3 value);
Json ToJson(Velto::Platform::Color value);
Json ToJson(Quaternion value);
Json ToJson(Color32 value);
Json ToJson(const SpriteReference& value);
template<std::integral Integer>
Json ToJson(Integer value)
{
    return Json(value);
}
// Enumerations are stored as their numbers.
template<typename Enum>
    requires std::is_enum_v<Enum>
Json ToJson(Enum value)
{
    return Json(static_cast<std::underlying_type_t<Enum>>(value));
}
template<JsonRecord Record>
Json ToJson(const Record& record);
template<typename Element>
Json ToJson(const std::vector<Element>& list);

void FromJson(const Json& json, bool& value);
void FromJson(const Json& json, float& value);
void FromJson(const Json& json, double& value);
void FromJson(const Json& json, std::string& value);
void FromJson(const Json& json, Velto::Platform::Vec2& value);
void FromJson(const Json& json, Velto::Platform::Vec3& value);
void FromJson(const Json& json, Velto::Platform::Color& value);
void FromJson(const Json& json, Quaternion& value);
void FromJson(const Json& json, Color32& value);
void FromJson(const Json& json, SpriteReference& value);
// A number out of the field's range raises nlohmann's out_of_range, as the library itself does
// for an integer too large; a plain conversion of such a double would be undefined behaviour.
template<std::integral Integer>
void FromJson(const Json& json, Integer& value)
{
    const bool fits = json.is_number_float() ? Velto::Platform::WholeNumberFits<Integer>(json.get<double>())
        : json.is_number_unsigned()          ? std::in_range<Integer>(json.get<std::uint64_t>())
        : json.is_number_integer()           ? std::in_range<Integer>(json.get<std::int64_t>())
                                             : true; // a boolean reads as 0 or 1, anything else is a type_error
    if (!fits)
        throw nlohmann::json::out_of_range::create(406, "the number " + json.dump() + " does not fit its field", &json);
    value = json.get<Integer>();
}
template<typename Enum>
    requires std::is_enum_v<Enum>
void FromJson(const Json& json, Enum& value)
{
    std::underlying_type_t<Enum> number {};
    FromJson(json, number);
    value = static_cast<Enum>(number);
}
template<JsonRecord Record>
void FromJson(const Json& json, Record& record);
template<typename Element>
void FromJson(const Json& json, std::vector<Element>& list);
void FromJson(const Json& json, std::vector<bool>& list);

template<JsonRecord Record>
Json ToJson(const Record& record)
{
    Json json = Json::object();
    Record::VisitFields(record, [&](const char* name, const auto& field) { json[name] = ToJson(field); });
    return json;
}

template<typename Element>
Json ToJson(const std::vector<Element>& list)
{
    Json json = Json::array();
    for (const Element& element : list)
        json.push_back(ToJson(element));
    return json;
}

template<JsonRecord Record>
void FromJson(const Json& json, Record& record)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a record must be a JSON object", &json);
    Record::VisitFields(record, [&](const char* name, auto& field) {
        if (auto found = json.find(name); found != json.end())
            FromJson(*found, field);
    });
}

template<typename Element>
void FromJson(const Json& json, std::vector<Element>& list)
{
    if (!json.is_array())
        throw nlohmann::json::type_error::create(302, "a list must be a JSON array", &json);
    std::vector<Element> read(json.size());
    for (std::size_t i = 0; i < json.size(); ++i)
        FromJson(json[i], read[i]);
    list = std::move(read);
}

// The compact text; a string that is not UTF-8 is written with U+FFFD in place of bad bytes.
std::string DumpJson(const Json& json);

template<JsonRecord Record>
std::string JsonText(const Record& record)
{
    return DumpJson(ToJson(record));
}

template<JsonRecord Record>
void ReadJsonText(std::string_view text, Record& record)
{
    // Too deep a text is refused like any other that is not a record, with the same kind of error.
    if (!Velto::Platform::JsonDepthWithin(text))
        throw nlohmann::json::out_of_range::create(406, "the record's JSON nests too deep", nullptr);
    FromJson(Json::parse(text), record);
}

} // namespace Ovo
