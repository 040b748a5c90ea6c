#include "platform/engine/Preferences.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace Velto::Platform {

Preferences::Preferences(std::filesystem::path path) : file(std::move(path))
{
    auto text = ReadFileText(file);
    if (!text)
        return;
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object())
        values = std::move(parsed);
    else
        Log::Warning("Preferences file is damaged; starting with defaults: " + file.string());
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const
{
    auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const
{
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Preferences::Save() const { return WriteFileAtomically(file, values.dump(2)); }

} // namespace Velto::Platform
