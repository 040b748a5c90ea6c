/*
 * Strict record reading checks for an object first, then fills float members.
 */
#include "tilegame/model/Json.h"

#include <stdexcept>
#include <string>

namespace Velto::Pellora {

void ReadFloatMember(const Json& json, std::string_view key, float& field)
{
    // On a non-object find also gives end(), so skipping ExpectObject would silently keep
    // defaults.
    auto it = json.find(key);
    if (it != json.end())
        field = Platform::FloatFromJson(*it);
}

void ExpectObject(const Json& json, const char* record)
{
    if (!json.is_object())
        throw std::invalid_argument(std::string(record) + " is not a JSON object");
}

} // namespace Velto::Pellora
