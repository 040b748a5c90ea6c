#pragma once
// The contrast of text as it is really drawn: for a label on screen, the frame's own pixels
// under it are read, those near the text's colour set aside, and the commonest of the rest taken
// as the colour the text is read against. So a pair is checked whatever drew the backdrop (a
// button, a card, a pop-up's box, the sky behind the track), not only the pairs a table lists.
// Words must reach the theme's 4.5:1, large type (LARGE_TEXT canvas units and up, 24 pixels
// even in the smallest window) 3:1; a lone symbol (a star, a heart, a tick) is a graphic and
// needs 3:1.

#include "platform/core/Math.h"
#include "platform/engine/Camera.h"
#include "platform/render/Label.h"
#include "platform/render/PixelBuffer.h"
#include "platform/ui/Theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>

namespace Velto::Testing {

inline constexpr float LARGE_TEXT = 36;

struct DrawnContrast {
    Platform::Color text;
    Platform::Color backdrop;
    float ratio { 0 };
    float minimum { 0 };
};

namespace DrawnContrastDetail {

inline Platform::Color ColorOf(Platform::Rgba pixel) { return { pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1 }; }

inline float Distance(Platform::Color a, Platform::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Text with no letter or digit in it (a star, a heart, a tick, an arrow) is read as a picture.
inline bool IsSymbol(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0; })
        || text == "\u2605" || text == "\u2606" || text == "\u2665" || text == "\u25C6" || text == "\u265B" || text == "\u2713" || text == "\u2715";
}

} // namespace DrawnContrastDetail

// "#1D2B53", for messages.
inline std::string Hex(Platform::Color color)
{
    char text[8];
    const auto level = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", level(color.r), level(color.g), level(color.b));
    return text;
}

// None when the label covers no pixel of the frame, shows none of its own colour there (it is
// under something else) or nothing but its own colour lies under it.
inline std::optional<DrawnContrast> MeasureDrawnContrast(const Platform::Label& label, const Platform::Camera& camera,
    const Platform::PixelBuffer& frame)
{
    using namespace DrawnContrastDetail;
    const Platform::Rect world = label.WorldBounds();
    const Platform::Vec2 a = camera.WorldToScreenPoint({ world.x, world.y, 0 });
    const Platform::Vec2 b = camera.WorldToScreenPoint({ world.x + world.width, world.y + world.height, 0 });
    const int left = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x))));
    const int right = std::min(frame.width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x))));
    const int bottom = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y))));
    const int top = std::min(frame.height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y))));
    if (left > right || bottom > top)
        return std::nullopt;

    // Pixels far from the text's colour, in buckets of 16 levels a channel; the fullest bucket
    // is the backdrop (anti-aliased edges spread thinly over many buckets).
    const Platform::Color drawn = label.color;
    std::unordered_map<std::uint32_t, std::array<double, 4>> buckets; // sums of r, g, b and the count
    int ofText = 0;
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) {
            const Platform::Rgba pixel = frame.At(x, y);
            const float fromText = Distance(ColorOf(pixel), drawn);
            // Glyphs' cores are drawn in the text's very colour; their edges blend towards the
            // backdrop and belong to neither.
            if (fromText < 0.08f)
                ++ofText;
            if (fromText < 0.25f)
                continue;
            auto& sum = buckets[(pixel.r >> 4) << 8 | (pixel.g >> 4) << 4 | (pixel.b >> 4)];
            sum[0] += pixel.r;
            sum[1] += pixel.g;
            sum[2] += pixel.b;
            sum[3] += 1;
        }
    // Text under a pop-up's shade or another picture shows none of its own colour: not on screen.
    const int area = (right - left + 1) * (top - bottom + 1);
    if (buckets.empty() || ofText < std::max(4, area / 50))
        return std::nullopt;
    const auto fullest = std::max_element(buckets.begin(), buckets.end(), [](const auto& x, const auto& y) { return x.second[3] < y.second[3]; });
    const auto& sum = fullest->second;
    // Outlined text is read against its own edge.
    const Platform::Color backdrop = label.outline.a > 0.5f
        ? label.outline
        : Platform::Color { static_cast<float>(sum[0] / sum[3] / 255), static_cast<float>(sum[1] / sum[3] / 255),
              static_cast<float>(sum[2] / sum[3] / 255), 1 };
    // A see-through text is read as its mix with what lies behind it.
    const Platform::Color text { drawn.r * drawn.a + backdrop.r * (1 - drawn.a), drawn.g * drawn.a + backdrop.g * (1 - drawn.a),
        drawn.b * drawn.a + backdrop.b * (1 - drawn.a), 1 };
    const bool large = label.fontSize >= LARGE_TEXT;
    const float minimum = IsSymbol(label.text) || large ? Platform::Theme::GRAPHIC_CONTRAST : Platform::Theme::TEXT_CONTRAST;
    return DrawnContrast { text, backdrop, Platform::Theme::ContrastRatio(text, backdrop), minimum };
}

} // namespace Velto::Testing
