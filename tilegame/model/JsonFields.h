#pragma once
// One list of fields per record drives both its JSON writer and its reader, so every key is
// spelt once. A record's .cpp lists its members in the order its files hold them:
//
//     constexpr auto FIELDS = std::tuple {
//         JsonField { "timeAppear", &NoteData::timeAppear },
//         JsonField { "nodeID", &NoteData::nodeID },
//     };
//     void to_json(Json& json, const NoteData& note) { JsonFields::Write(json, note, FIELDS); }
//     void from_json(const Json& json, NoteData& note) { JsonFields::Read(json, note, FIELDS, "NoteData"); }
//
// Write makes an object whose members follow the list. A field's type chooses how it is written
// and read, so the files keep one number format everywhere:
// - a float in its shortest digits (FloatToJson), read back bit for bit;
// - an optional table of floats as null when absent, and read as absent when missing or null;
// - a map keyed by text as an object of those keys (the download index);
// - anything else as nlohmann writes it: whole numbers, text, enumerations as numbers, lists,
//   and nested records through their own to_json/from_json.
//
// Two readers, for two kinds of file:
// - Read, for the song records and the download index, which the game wrote itself: anything
//   but an object is refused with std::invalid_argument, a member of the wrong type throws
//   nlohmann's type_error, and a missing member keeps the field's value (older files lack
//   newer fields).
// - ReadLeniently, for the player's and the game's state, which must survive damage: each member
//   goes through LenientJson::Read, and the count of unusable members is returned. A field whose
//   reading needs more than its type's rule (a list read entry by entry) names its own reader as
//   a third element: it gets the member's value, present and not null, and answers how many of
//   its parts it had to drop.

#include "tilegame/model/Json.h"
#include "tilegame/model/LenientJson.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Velto::Pellora {

template<typename Record, typename T, typename LenientReader = std::nullptr_t>
struct JsonField {
    const char* key;
    T Record::*member;
    LenientReader readLeniently {};
};

template<typename Record, typename T>
JsonField(const char*, T Record::*) -> JsonField<Record, T>;
template<typename Record, typename T, typename LenientReader>
JsonField(const char*, T Record::*, LenientReader) -> JsonField<Record, T, LenientReader>;

namespace JsonFields {

namespace Detail {

template<typename T>
const T& ToJson(const T& value)
{
    return value;
}

inline Json ToJson(float value) { return Platform::FloatToJson(value); }

inline Json ToJson(const std::optional<std::vector<float>>& table)
{
    if (!table)
        return nullptr;
    Json list = Json::array();
    for (float value : *table)
        list.push_back(Platform::FloatToJson(value));
    return list;
}

template<typename T>
void ReadStrictly(const Json& object, std::string_view key, T& field)
{
    ReadMember(object, key, field);
}

inline void ReadStrictly(const Json& object, std::string_view key, float& field) { ReadFloatMember(object, key, field); }

inline void ReadStrictly(const Json& object, std::string_view key, std::optional<std::vector<float>>& table)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        table.reset();
        return;
    }
    std::vector<float> values;
    for (const Json& value : it->get_ref<const Json::array_t&>())
        values.push_back(Platform::FloatFromJson(value));
    table = std::move(values);
}

// The map is replaced whole: a file without the member reads as an empty map.
template<typename T>
void ReadStrictly(const Json& object, std::string_view key, std::map<std::string, T>& map)
{
    map.clear();
    auto it = object.find(key);
    if (it == object.end())
        return;
    ExpectObject(*it, std::string(key).c_str());
    for (const auto& [name, value] : it->items())
        map[name] = value.template get<T>();
}

template<typename Field, typename T>
int ReadLeniently(const Json& object, const Field& field, T& value, std::string_view record)
{
    if constexpr (std::is_null_pointer_v<decltype(field.readLeniently)>) {
        return LenientJson::Read(object, field.key, value, record) ? 0 : 1;
    } else {
        auto it = object.find(field.key);
        return it == object.end() || it->is_null() ? 0 : field.readLeniently(*it, value);
    }
}

} // namespace Detail

template<typename Record, typename Fields>
void Write(Json& json, const Record& record, const Fields& fields)
{
    json = Json::object();
    std::apply([&](const auto&... field) { ((json[field.key] = Detail::ToJson(record.*field.member)), ...); }, fields);
}

template<typename Record, typename Fields>
void Read(const Json& json, Record& record, const Fields& fields, const char* recordName)
{
    ExpectObject(json, recordName);
    std::apply([&](const auto&... field) { (Detail::ReadStrictly(json, field.key, record.*field.member), ...); }, fields);
}

// Answers how many members (or parts of members) were unusable and kept their defaults.
template<typename Record, typename Fields>
int ReadLeniently(const Json& object, Record& record, const Fields& fields, std::string_view recordName)
{
    int rejected = 0;
    std::apply([&](const auto&... field) { ((rejected += Detail::ReadLeniently(object, field, record.*field.member, recordName)), ...); }, fields);
    return rejected;
}

} // namespace JsonFields
} // namespace Velto::Pellora
