#pragma once
// Where each key of the on-screen piano lies in a rectangle: white keys side by side, black keys
// over their gaps, narrower and shorter, as on the instrument. Worked out once per layout, so a
// frame reads a table instead of counting keys.

#include "learn/model/PianoKeys.h"
#include "platform/core/Math.h"

#include <array>

namespace Velto::Learn {

class KeyboardLayout {
public:
    static constexpr float BLACK_WIDTH = 0.6f;   // of a white key's width
    static constexpr float BLACK_HEIGHT = 0.62f; // of the keyboard's height

    void Build(KeyRange range, Platform::Rect area);

    KeyRange Range() const { return range; }
    const Platform::Rect& Area() const { return area; }
    // The key's rectangle (a black key's only the part above the white keys).
    Platform::Rect KeyRect(int pitch) const;
    // The key's column for the falling bars: its own width, centred on it.
    float Left(int pitch) const { return lefts[static_cast<std::size_t>(pitch)]; }
    float Width(int pitch) const { return widths[static_cast<std::size_t>(pitch)]; }
    float WhiteWidth() const { return whiteWidth; }
    // The key under a point of the keyboard, black keys first as they lie on top; -1 for none.
    int PitchAt(Platform::Vec2 point) const;

private:
    KeyRange range;
    Platform::Rect area;
    float whiteWidth { 0 };
    std::array<float, KEY_COUNT> lefts {};
    std::array<float, KEY_COUNT> widths {};
};

} // namespace Velto::Learn
