#include "platform/render/HighContrast.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

namespace {

// Darker than the backgrounds of every screen; anything lighter is a surface set on them.
constexpr float PAGE_LUMINANCE = 0.009f;
// A dark surface keeps this much of each channel: a hint of its hue, and never above a
// luminance of 0.02, so white text on it stays above 15:1 and the accent above 10:1.
constexpr float DARK_KEEP = 0.15f;
// Light surfaces below this are mixed halfway to white, which brings any of them above 0.38,
// where black text reaches 8:1.
constexpr float PALE_LUMINANCE = 0.4f;
// Dark surfaces at least this opaque are veils, drawn at OPAQUE_VEIL_ALPHA or more.
constexpr float VEIL_ALPHA = 0.3f;
constexpr float OPAQUE_VEIL_ALPHA = 0.85f;
// Light text whose channels differ less than this is grey or white, not a colour.
constexpr float GREY_CHROMA = 0.2f;

float Chroma(Color color) { return std::max({ color.r, color.g, color.b }) - std::min({ color.r, color.g, color.b }); }

Color WithAlpha(Color color, float alpha)
{
    color.a = alpha;
    return color;
}

} // namespace

float Luminance(Color color)
{
    const auto channel = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(color.r) + 0.7152f * channel(color.g) + 0.0722f * channel(color.b);
}

float ContrastRatio(Color a, Color b)
{
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

namespace HighContrast {

Color Surface(Color color)
{
    const float luminance = Luminance(color);
    if (luminance < LIGHT_SURFACE_LUMINANCE) {
        // A dark veil that text may stand on (an info card over the tiles, a pop-up's shield)
        // hides more of what is behind it; faint glows stay faint.
        const float alpha = color.a >= VEIL_ALPHA ? std::max(color.a, OPAQUE_VEIL_ALPHA) : color.a;
        return { color.r * DARK_KEEP, color.g * DARK_KEEP, color.b * DARK_KEEP, alpha };
    }
    if (luminance < PALE_LUMINANCE)
        return { (1 + color.r) / 2, (1 + color.g) / 2, (1 + color.b) / 2, color.a };
    return color;
}

Color Text(Color color, std::optional<Color> surface)
{
    const bool dark = surface ? Luminance(*surface) >= LIGHT_SURFACE_LUMINANCE : Luminance(color) < LIGHT_LUMINANCE;
    if (dark)
        return WithAlpha(TEXT_DARK, color.a);
    return WithAlpha(Chroma(color) < GREY_CHROMA ? TEXT_LIGHT : TEXT_ACCENT, color.a);
}

std::optional<Color> Border(Color color)
{
    if (Luminance(color) <= PAGE_LUMINANCE)
        return std::nullopt;
    return OutlineOf(color);
}

std::optional<Color> OutlineOf(Color color)
{
    if (color.a < 0.99f || Luminance(color) >= LIGHT_SURFACE_LUMINANCE)
        return std::nullopt;
    return BORDER;
}

} // namespace HighContrast

} // namespace Velto::Platform
