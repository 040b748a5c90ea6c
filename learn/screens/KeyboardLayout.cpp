/*
 * Turns a range of pitches and a rectangle into one rectangle for each key, and a point back into
 * a pitch. Build has to run first, since KeyRect and PitchAt read the tables it fills, indexed by
 * pitch.
 */
#include "learn/screens/KeyboardLayout.h"

namespace Velto::Learn {

void KeyboardLayout::Build(KeyRange keys, Platform::Rect rect)
{
    range = keys;
    area = rect;
    int whites = 0;
    for (int pitch = range.lowest; pitch <= range.highest; ++pitch)
        whites += IsBlackKey(pitch) ? 0 : 1;
    whiteWidth = whites > 0 ? area.width / whites : area.width;
    float x = area.x;
    for (int pitch = range.lowest; pitch <= range.highest; ++pitch) {
        const auto key = static_cast<std::size_t>(pitch);
        if (IsBlackKey(pitch)) {
            // Only white keys move x on, so a black key is centred on the seam between its
            // neighbours: with C at 0 and white keys 100 wide, C sharp is 60 wide and starts at
            // 100 - 30 = 70.
            widths[key] = whiteWidth * BLACK_WIDTH;
            lefts[key] = x - widths[key] / 2;
        } else {
            widths[key] = whiteWidth;
            lefts[key] = x;
            x += whiteWidth;
        }
    }
}

Platform::Rect KeyboardLayout::KeyRect(int pitch) const
{
    if (!range.Contains(pitch))
        return {};
    const auto key = static_cast<std::size_t>(pitch);
    if (IsBlackKey(pitch)) {
        // A rectangle's y is its lower edge, so the black key is raised to hang from the top of
        // the area.
        const float height = area.height * BLACK_HEIGHT;
        return { lefts[key], area.y + area.height - height, widths[key], height };
    }
    return { lefts[key], area.y, widths[key], area.height };
}

int KeyboardLayout::PitchAt(Platform::Vec2 point) const
{
    if (!area.Contains(point))
        return -1;
    for (int pitch = range.lowest; pitch <= range.highest; ++pitch)
        if (IsBlackKey(pitch) && KeyRect(pitch).Contains(point))
            return pitch;
    for (int pitch = range.lowest; pitch <= range.highest; ++pitch)
        if (!IsBlackKey(pitch) && KeyRect(pitch).Contains(point))
            return pitch;
    return -1;
}

} // namespace Velto::Learn
