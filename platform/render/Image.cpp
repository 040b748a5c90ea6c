/*
 * Draws a sprite or a plain rectangle, whole or cut down from one side. Draw starts from
 * WorldBounds and trims the world area and the texture source by the same share, so the picture is
 * cut and not squeezed. In high contrast an image without a fill method may first get a border
 * from DrawBorder.
 */
#include "platform/render/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/render/HighContrast.h"
#include "platform/render/RenderContext.h"

#include <cmath>

namespace Velto::Platform {

namespace {

// Pictures smaller than this on the device (marks, dots, lines) get no border in high contrast.
constexpr float BORDERED_WIDTH_PIXELS = 40;
constexpr float BORDERED_HEIGHT_PIXELS = 24;
constexpr float BORDER_PIXELS = 3;

} // namespace

Rect Image::WorldBounds() const
{
    const Transform& transform = GetTransform();
    Vec3 scale = transform.LossyScale();
    return PlaceRect(transform.Position().XY(), { size.x * scale.x, size.y * scale.y }, pivot);
}

void Image::Draw(RenderContext& context)
{
    Rect area = WorldBounds();
    PixelRect source = sprite ? sprite->rect : PixelRect {};
    const float fill = fillMethod == FillMethod::None ? 1.0f : Clamp01(fillAmount);
    if (fill <= 0)
        return;
    if (fillMethod == FillMethod::Horizontal) {
        // With an area 200 wide, a source 64 wide and a fill of 0.25, cut is 150 and kept is 16.
        // From the End side the area moves right by 150 and the source by 48, so the right quarter
        // shows in its own place.
        const float cut = area.width * (1 - fill);
        if (fillOrigin == FillOrigin::End)
            area.x += cut;
        area.width -= cut;
        const int kept = static_cast<int>(std::lround(source.width * fill));
        if (fillOrigin == FillOrigin::End)
            source.x += source.width - kept;
        source.width = kept;
    } else if (fillMethod == FillMethod::Vertical) {
        const float cut = area.height * (1 - fill);
        if (fillOrigin == FillOrigin::End)
            area.y += cut;
        area.height -= cut;
        // Texture rows run from the top: a fill from the bottom keeps the lower rows.
        const int kept = static_cast<int>(std::lround(source.height * fill));
        if (fillOrigin == FillOrigin::Start)
            source.y += source.height - kept;
        source.height = kept;
    }
    // Must come before the picture, which then covers all but the rim. Filled images are left out:
    // DrawBorder uses the whole sprite->rect, which would not match a trimmed area.
    if (fillMethod == FillMethod::None && context.HighContrast())
        DrawBorder(context, area);
    if (sprite && sprite->texture)
        context.DrawTexture(*sprite->texture, source, area, color);
    else if (!sprite)
        context.FillRect(area, color);
}

void Image::DrawBorder(RenderContext& context, Rect area) const
{
    const std::optional<Color> border = outlined ? HighContrast::OutlineOf(color) : HighContrast::Border(color);
    const float ppu = context.PixelsPerUnit();
    // The limits are in device pixels: at 2 pixels per unit, a box 15 units wide measures 30 and
    // gets no border.
    if (!border || area.width * ppu < BORDERED_WIDTH_PIXELS || area.height * ppu < BORDERED_HEIGHT_PIXELS)
        return;
    // The same shape, a little larger, behind the picture: a rounded box keeps its corners.
    const float width = BORDER_PIXELS * context.UnitsPerPixel();
    const Rect outer { area.x - width, area.y - width, area.width + 2 * width, area.height + 2 * width };
    if (sprite && sprite->texture)
        context.DrawTexture(*sprite->texture, sprite->rect, outer, *border);
    else if (!sprite)
        context.FillRect(outer, *border);
}

} // namespace Velto::Platform
