/*
 * Finds the world rectangle an object is clipped to by walking up its parents and intersecting the
 * enabled ClipRects met. No value means no clip applies; a zero-size rectangle means the clips
 * share no area.
 */
#include "platform/render/ClipRect.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderContext.h"

#include <algorithm>

namespace Velto::Platform {

Rect ClipRect::WorldBounds() const
{
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.LossyScale();
    return PlaceRect(transform.Position().XY(), { size.x * scale.x, size.y * scale.y }, { 0.5f, 0.5f });
}

Rect Intersect(Rect a, Rect b)
{
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 20 to 30 give left 20 and right 10; the clamp turns the width of -10 into
    // 0.
    return { left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom) };
}

std::optional<Rect> ClipOf(const GameObject& object)
{
    std::optional<Rect> clip;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        const ClipRect* rect = at->GetComponent<ClipRect>();
        if (!rect || !rect->Enabled())
            continue;
        clip = clip ? Intersect(*clip, rect->WorldBounds()) : rect->WorldBounds();
    }
    return clip;
}

// The same walk with the caller's list in place of component lookups; Enabled() is not checked
// here, so the list must hold enabled clips only.
std::optional<Rect> ClipOf(const GameObject& object, std::span<ClipRect* const> enabled)
{
    std::optional<Rect> clip;
    for (const GameObject* at = &object; at; at = at->Parent())
        for (const ClipRect* rect : enabled)
            if (&rect->GetGameObject() == at) {
                clip = clip ? Intersect(*clip, rect->WorldBounds()) : rect->WorldBounds();
                break;
            }
    return clip;
}

} // namespace Velto::Platform
