/*
 * Copies the settings between the struct and the preferences, with on/off choices stored as
 * integers. Only Load enforces the text scale's range; Store writes the field as it stands.
 */
#include "platform/engine/Accessibility.h"

#include "platform/engine/Preferences.h"

#include <algorithm>

namespace Velto::Platform {

Accessibility Accessibility::Load(const Preferences& preferences)
{
    Accessibility settings;
    settings.highContrast = preferences.GetInt(HIGH_CONTRAST_PREFERENCE_KEY, 0) != 0;
    settings.reducedMotion = preferences.GetInt(REDUCED_MOTION_PREFERENCE_KEY, 0) != 0;
    // A missing entry reads as 100; a stored 80 becomes 100 and 300 becomes 150.
    settings.textScalePercent = std::clamp(preferences.GetInt(TEXT_SCALE_PREFERENCE_KEY, MIN_TEXT_SCALE_PERCENT), MIN_TEXT_SCALE_PERCENT,
        MAX_TEXT_SCALE_PERCENT);
    return settings;
}

void Accessibility::Store(Preferences& preferences) const
{
    preferences.SetInt(HIGH_CONTRAST_PREFERENCE_KEY, highContrast ? 1 : 0);
    preferences.SetInt(REDUCED_MOTION_PREFERENCE_KEY, reducedMotion ? 1 : 0);
    preferences.SetInt(TEXT_SCALE_PREFERENCE_KEY, textScalePercent);
}

} // namespace Velto::Platform
