#include "platform/engine/Preferences.h"

#include "platform/core/FileRead.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Velto::Platform {

Preferences::Preferences(std::filesystem::path path) : file(std::move(path))
{
    auto text = ReadFileText(file);
    if (!text)
        return;
    nlohmann::json parsed = ParseJsonOrDiscarded<nlohmann::json>(*text);
    if (parsed.is_object()) {
        values = std::move(parsed);
        return;
    }
    // Kept aside rather than written over at the next save, so a hand edit gone wrong is not lost.
    const std::filesystem::path kept = KeepAsDamaged(file);
    Log::Warning("Preferences file is damaged (not a JSON object, or nested too deep); starting with defaults"
        + (kept.empty() ? ": " + file.string() : ", the file is kept as " + kept.string()));
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer())
        return fallback;
    // A hand-edited file may hold any number; one that does not fit is no setting at all.
    const auto value = it->get<std::int64_t>();
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const
{
    auto it = values.find(key);
    if (it == values.end() || !it->is_number())
        return fallback;
    // Integers are accepted here too. The range is checked as a double, before narrowing: 1e300
    // gives the fallback.
    const double value = it->get<double>();
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const
{
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Preferences::Save() const { return WriteFileAtomically(file, values.dump(2)); }

} // namespace Velto::Platform
