#pragma once
// The "Calibration" scene, built in code for any window shape and laid out again for each new
// one: 16 clicks to tap along with (anywhere on the screen, the Space key or a MIDI key), each
// one also shown as a pulse of the circle in the middle, so a player who cannot hear them can
// tap along too, with the count of clicks tapped so far ("Taps: 7 of 16"). At the end the median offset of the taps is kept in
// the preferences, where the timeline game takes it off every tap it judges, and shown ("Your
// offset: +23 ms"); with too few clicks tapped nothing is kept, the screen says so and offers
// Again. Back (the button or Escape) returns to the settings screen it was opened from.

namespace Velto::Platform {
class Engine;
}

namespace Ovo::CalibrationScene {

inline constexpr const char* NAME = "Calibration";
// The click: a short note sound of the timeline game.
inline constexpr const char* CLICK_SOUND = "Timeline/NoteSounds/11";
// How long the pulse glows after each click.
inline constexpr double PULSE_SECONDS = 0.25;

void Register(Velto::Platform::Engine& engine);
void Build(Velto::Platform::Engine& engine);

} // namespace Ovo::CalibrationScene
