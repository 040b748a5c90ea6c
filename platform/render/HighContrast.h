#pragma once
// The high-contrast palette, applied where colours reach the device (see RenderContext), so
// every screen of both games takes it at once, whatever palette it was drawn with: dark and
// middle surfaces go almost black, light ones lighter; text goes white (or yellow, where it was
// a colour) on the dark ones and black on the light ones, at 7:1 or more either way. The
// surfaces that only a shade set apart from the page (buttons, cards, boxes) get a light
// border instead (see Border).
//
// It decides by relative luminance, the way the contrast guidelines measure it. Middle tones
// count as dark: the game sets white text on them (its blue buttons), and a dark box with white
// text and a border reads more plainly than a pale one.

#include "platform/core/Math.h"

#include <optional>

namespace Velto::Platform {

// The relative luminance of a colour (its alpha ignored), as WCAG 2.1 defines it.
float Luminance(Color color);
// 1 (the same) to 21 (black on white), whichever of the two is lighter.
float ContrastRatio(Color a, Color b);

namespace HighContrast {

// Text at or above this reads better against black than against white.
inline constexpr float LIGHT_LUMINANCE = 0.179f;
// Surfaces at or above this stay light.
inline constexpr float LIGHT_SURFACE_LUMINANCE = 0.3f;
inline constexpr float TEXT_CONTRAST = 7.0f; // what text reaches against its surface
inline constexpr Color TEXT_LIGHT = Color::FromRgb(0xFFFFFF);
inline constexpr Color TEXT_ACCENT = Color::FromRgb(0xFFE45C); // light text that had a colour: gold, gems, hearts
inline constexpr Color TEXT_DARK = Color::FromRgb(0x000000);
inline constexpr Color BORDER = Color::FromRgb(0xFFFFFF);
// Device pixels; at least this many, more on large screens.
inline constexpr float BORDER_PIXELS = 2.0f;

// Alpha is kept in both, so fades and shields still work.
Color Surface(Color color);
// Text on the surface behind it, given as designed (before the palette); with none known, by
// the text's own lightness, as designs set light text on dark surfaces.
Color Text(Color color, std::optional<Color> surface = std::nullopt);
// The border a surface of this colour needs once the palette has flattened it: opaque dark
// surfaces that stood apart from the darkest page. None for the page itself, for light
// surfaces and for see-through ones (shields, glows).
std::optional<Color> Border(Color color);
// The border of a surface that is always outlined (a button): any opaque dark one.
std::optional<Color> OutlineOf(Color color);

} // namespace HighContrast

} // namespace Velto::Platform
