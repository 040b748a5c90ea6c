/*
 * Reads and writes the timeline choices through the Preferences handed in and keeps no state; the
 * key letters are checked on each read, not when they are stored.
 */
#include "platform/engine/TimelineSettings.h"

#include "platform/engine/Preferences.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Velto::Platform {

std::string TimelineSettings::KeysFrom(std::string_view stored, std::size_t targets)
{
    const bool letters = std::all_of(stored.begin(), stored.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool distinct = std::set<char>(stored.begin(), stored.end()).size() == stored.size();
    // With four targets "dfjk" passes, "dfj" fails on length, and "ddjk" fails because its set
    // holds 3 letters against 4.
    if (stored.size() == targets && letters && distinct)
        return std::string(stored);
    return DEFAULT_KEYS;
}

std::string TimelineSettings::Keys(const Preferences& preferences, std::size_t targets)
{
    return KeysFrom(preferences.GetString(KEYS_PREFERENCE_KEY), targets);
}

void TimelineSettings::StoreKeys(Preferences& preferences, std::string_view keys) { preferences.SetString(KEYS_PREFERENCE_KEY, std::string(keys)); }

bool TimelineSettings::Calibrated(const Preferences& preferences) { return preferences.HasKey(OFFSET_PREFERENCE_KEY); }

double TimelineSettings::OffsetMs(const Preferences& preferences) { return preferences.GetFloat(OFFSET_PREFERENCE_KEY, 0); }

void TimelineSettings::StoreOffsetMs(Preferences& preferences, double ms) { preferences.SetFloat(OFFSET_PREFERENCE_KEY, static_cast<float>(ms)); }

std::string SignedMs(double ms)
{
    // Rounded before the sign is chosen, so 0.4 shows "0" and not "+0"; halves go away from zero,
    // 22.5 giving "+23".
    const long rounded = std::lround(ms);
    return (rounded > 0 ? "+" : "") + std::to_string(rounded);
}

} // namespace Velto::Platform
