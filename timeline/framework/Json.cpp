/*
 * Turns the framework's small value types into JSON and back, and supplies the leaf overloads that
 * the header's record and list templates reach for each field or element. Values made of floats
 * share two helpers, one building an object and one reading a single key. Readers write into the
 * caller's value: an absent key leaves its member alone, while a value of the wrong kind raises.
 */
#include "timeline/framework/Json.h"

#include "platform/core/JsonNumbers.h"

namespace Ovo {

namespace {

template<typename Visit>
Json Channels(Visit&& visit)
{
    // Json keeps insertion order, so the order of the put calls is the order of the keys in the
    // text. The lambda holds this object by reference, so the copy of it that visit receives still
    // fills the same one.
    Json json = Json::object();
    visit([&](const char* name, float value) { json[name] = Velto::Platform::FloatToJson(value); });
    return json;
}

void ReadChannel(const Json& json, const char* name, float& value)
{
    // Needed because find on a non-object just returns end(): without the check, a 5 or a list
    // would pass for a record with no keys and change nothing.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a value record must be a JSON object", &json);
    if (auto found = json.find(name); found != json.end())
        value = Velto::Platform::FloatFromJson(*found);
}

} // namespace

Json ToJson(bool value) { return Json(value); }
Json ToJson(float value) { return Velto::Platform::FloatToJson(value); }
Json ToJson(double value) { return Velto::Platform::DoubleToJson(value); }
Json ToJson(const std::string& value) { return Json(value); }

Json ToJson(Velto::Platform::Vec2 value)
{
    return Channels([&](auto put) {
        put("x", value.x);
        put("y", value.y);
    });
}

Json ToJson(Velto::Platform::Vec3 value)
{
    return Channels([&](auto put) {
        put("x", value.x);
        put("y", value.y);
        put("z", value.z);
    });
}

Json ToJson(Velto::Platform::Color value)
{
    return Channels([&](auto put) {
        put("r", value.r);
        put("g", value.g);
        put("b", value.b);
        put("a", value.a);
    });
}

Json ToJson(Quaternion value)
{
    return Channels([&](auto put) {
        put("x", value.x);
        put("y", value.y);
        put("z", value.z);
        put("w", value.w);
    });
}

Json ToJson(Color32 value)
{
    Json json = Json::object();
    json["r"] = value.r;
    json["g"] = value.g;
    json["b"] = value.b;
    json["a"] = value.a;
    return json;
}

Json ToJson(const SpriteReference& value)
{
    Json json = Json::object();
    json["name"] = value.name;
    return json;
}

// bool also satisfies std::integral, but this non-template overload wins over the integer
// template, so a stored 1 raises instead of reading as true.
void FromJson(const Json& json, bool& value) { value = json.get<bool>(); }
void FromJson(const Json& json, float& value) { value = Velto::Platform::FloatFromJson(json); }
void FromJson(const Json& json, double& value) { value = Velto::Platform::DoubleFromJson(json); }
void FromJson(const Json& json, std::string& value) { value = json.get<std::string>(); }

void FromJson(const Json& json, Velto::Platform::Vec2& value)
{
    // Channels are assigned one by one: if y is refused, x already holds its new value.
    ReadChannel(json, "x", value.x);
    ReadChannel(json, "y", value.y);
}

void FromJson(const Json& json, Velto::Platform::Vec3& value)
{
    ReadChannel(json, "x", value.x);
    ReadChannel(json, "y", value.y);
    ReadChannel(json, "z", value.z);
}

void FromJson(const Json& json, Velto::Platform::Color& value)
{
    ReadChannel(json, "r", value.r);
    ReadChannel(json, "g", value.g);
    ReadChannel(json, "b", value.b);
    ReadChannel(json, "a", value.a);
}

void FromJson(const Json& json, Quaternion& value)
{
    ReadChannel(json, "x", value.x);
    ReadChannel(json, "y", value.y);
    ReadChannel(json, "z", value.z);
    ReadChannel(json, "w", value.w);
}

void FromJson(const Json& json, Color32& value)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a colour must be a JSON object", &json);
    // The first pair spells out its type so that the bare braces after it can convert to it.
    for (auto [name, channel] : { std::pair { "r", &value.r }, { "g", &value.g }, { "b", &value.b }, { "a", &value.a } })
        if (auto found = json.find(name); found != json.end())
            FromJson(*found, *channel);
}

void FromJson(const Json& json, SpriteReference& value)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a sprite reference must be a JSON object", &json);
    if (auto found = json.find("name"); found != json.end())
        value.name = found->get<std::string>();
}

void FromJson(const Json& json, std::vector<bool>& list)
{
    if (!json.is_array())
        throw nlohmann::json::type_error::create(302, "a list must be a JSON array", &json);
    // The generic list reader needs a real reference to each element, which std::vector<bool>
    // can't give. Filling a local list first means [true, 5] raises at the 5 with the caller's
    // list unchanged.
    std::vector<bool> read;
    read.reserve(json.size());
    for (const Json& element : json)
        read.push_back(element.get<bool>());
    list = std::move(read);
}

std::string DumpJson(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace Ovo
