#include "platform/render/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderContext.h"

#include <cmath>

namespace Velto::Platform {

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
    if (sprite && sprite->texture)
        context.DrawTexture(*sprite->texture, source, area, color);
    else if (!sprite)
        context.FillRect(area, color);
}

} // namespace Velto::Platform
