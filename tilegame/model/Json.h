#pragma once
// The JSON flavour of the song records: members keep the order in which the records declare
// their fields, so the files read the same as the game writes them.

#include <nlohmann/json.hpp>

#include <string_view>

namespace Velto::Pellora {

using Json = nlohmann::ordered_json;

// Floats are stored with the shortest decimal text that reads back as the very same float, so
// 0.1f is written "0.1" rather than the digits of its double widening.
Json FloatToJson(float value);
float FloatFromJson(const Json& json);

// Reads a member when it is there; a record written by an older build may lack newer fields, and
// then the field keeps its default. A member of the wrong type is an error (nlohmann's type_error).
template<typename T>
void ReadMember(const Json& json, std::string_view key, T& field)
{
    auto it = json.find(key);
    if (it != json.end())
        it->get_to(field);
}

void ReadFloatMember(const Json& json, std::string_view key, float& field);

// A record is always a JSON object; anything else is refused with std::invalid_argument.
void ExpectObject(const Json& json, const char* record);

} // namespace Velto::Pellora
