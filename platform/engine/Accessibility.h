#pragma once
// What the player chose to make the game easier to see and calmer to watch. Kept in the
// preferences so it survives a restart; the engine holds the current choice (Engine::
// GetAccessibility) and counts each change, so anything that lays itself out by it (text
// sizes, the palette) can notice a change with one comparison per frame.

namespace Velto::Platform {

class Preferences;

struct Accessibility {
    static constexpr const char* HIGH_CONTRAST_PREFERENCE_KEY = "HighContrast";   // int 0 or 1
    static constexpr const char* REDUCED_MOTION_PREFERENCE_KEY = "ReducedMotion"; // int 0 or 1
    static constexpr const char* TEXT_SCALE_PREFERENCE_KEY = "TextScalePercent";  // int, 100..150
    static constexpr int MIN_TEXT_SCALE_PERCENT = 100;
    static constexpr int MAX_TEXT_SCALE_PERCENT = 150;

    bool highContrast { false };  // the high-contrast palette
    bool reducedMotion { false }; // no shakes, flashes or particles; screens cut instead of slide
    int textScalePercent { MIN_TEXT_SCALE_PERCENT };

    float TextScale() const { return textScalePercent / 100.0f; }

    // Values out of range (a hand-edited file) are brought back into it.
    static Accessibility Load(const Preferences& preferences);
    void Store(Preferences& preferences) const;

    bool operator==(const Accessibility&) const = default;
};

} // namespace Velto::Platform
