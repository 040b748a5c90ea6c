#pragma once
// The timeline game's choices that the tile game's settings screen changes and the timeline game
// reads: its four letter keys and the tap latency the calibration measured (which the Learn mode
// takes off its presses too). Kept here, below every game, so each key, default and check is
// written once and they cannot drift apart.

#include <cstddef>
#include <string>
#include <string_view>

namespace Velto::Platform {

class Preferences;

struct TimelineSettings {
    // One lower-case letter per target, left to right ("dfjk").
    static constexpr const char* KEYS_PREFERENCE_KEY = "TimelineKeys";
    static constexpr const char* DEFAULT_KEYS = "dfjk";
    // The calibrated tap latency in milliseconds, late positive; absent until calibrated.
    static constexpr const char* OFFSET_PREFERENCE_KEY = "TimelineOffsetMs";
    // The localized line that shows the offset, "{0}" standing for SignedMs of it.
    static constexpr const char* OFFSET_TEXT_KEY = "tl_calibrate_offset";

    // The stored letters when there is one for each target, all lower-case letters and no two
    // the same; anything else (a hand-edited file, a shorter list) is the defaults.
    static std::string KeysFrom(std::string_view stored, std::size_t targets);
    static std::string Keys(const Preferences& preferences, std::size_t targets);
    static void StoreKeys(Preferences& preferences, std::string_view keys);

    static bool Calibrated(const Preferences& preferences);
    static double OffsetMs(const Preferences& preferences); // 0 until calibrated
    static void StoreOffsetMs(Preferences& preferences, double ms);
};

// "+23", "-5", "0": a signed whole number of milliseconds.
std::string SignedMs(double ms);

} // namespace Velto::Platform
