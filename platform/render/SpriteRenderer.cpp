/*
 * Turns the object's transform, the sprite and the `size` override into one world rectangle, which
 * Draw fills with the picture or, without a sprite, with plain colour.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderContext.h"

namespace Velto::Platform {

Rect SpriteRenderer::WorldBounds() const
{
    const Transform& transform = GetTransform();
    // One non-zero side is enough to replace the sprite's size: { 3, 0 } gives a base of no
    // height.
    Vec2 base = size.x != 0 || size.y != 0 ? size : sprite ? sprite->WorldSize() : Vec2 { 1, 1 };
    Vec3 scale = transform.LossyScale();
    Vec2 pivot = sprite ? sprite->pivot : Vec2 { 0.5f, 0.5f };
    return PlaceRect(transform.Position().XY(), { base.x * scale.x, base.y * scale.y }, pivot);
}

void SpriteRenderer::Draw(RenderContext& context)
{
    Rect bounds = WorldBounds();
    // A mirrored scale flips the picture the way flipX / flipY do; both together cancel.
    Vec3 scale = GetTransform().LossyScale();
    bool mirrorX = flipX != (scale.x < 0);
    bool mirrorY = flipY != (scale.y < 0);
    // Flips combine as bits, so mirroring both ways gives 1 | 2 = 3.
    Flip flip = static_cast<Flip>((mirrorX ? 1 : 0) | (mirrorY ? 2 : 0));
    if (sprite)
        context.DrawSprite(*sprite, bounds, color, flip);
    else
        context.FillRect(bounds, color);
}

} // namespace Velto::Platform
