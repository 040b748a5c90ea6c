#pragma once
// The "Calibration" scene, built in code: 16 clicks to tap along with (anywhere on the screen,
// or the Space key); at the end the median offset of the taps is kept in the preferences, where
// the timeline game takes it off every tap it judges, and shown ("your offset: +23 ms"). Back
// (the button or Escape) returns to the settings screen it was opened from.

namespace Velto::Platform {
class Engine;
}

namespace Ovo::CalibrationScene {

inline constexpr const char* NAME = "Calibration";
// The click: a short note sound of the timeline game.
inline constexpr const char* CLICK_SOUND = "Timeline/NoteSounds/11";

void Register(Velto::Platform::Engine& engine);
void Build(Velto::Platform::Engine& engine);

} // namespace Ovo::CalibrationScene
