#include "platform/render/Label.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velto::Platform {

namespace {
// Beyond this a glyph texture costs more than it shows; larger text is scaled up instead.
constexpr int MAX_PIXELS = 512;

// The length of a span from `at` towards its ends that text aligned there may fill:
// `pivot` is the fraction of the text that lies before `at`.
float RoomAlong(float at, float start, float end, float pivot)
{
    const float before = at - start;
    const float after = end - at;
    if (pivot <= 0)
        return after;
    if (pivot >= 1)
        return before;
    return std::min(before / pivot, after / (1 - pivot));
}

} // namespace

void Label::Draw(RenderContext& context)
{
    const float scale = std::abs(GetTransform().LossyScale().y);
    const float ppu = context.PixelsPerUnit();
    const float size = fontSize * GetEngine().GetAccessibility().TextScale();
    const int pixels = std::clamp(static_cast<int>(std::lround(size * scale * ppu)), 0, MAX_PIXELS);
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth * scale * ppu))) : 0;
    if (text.empty() || pixels <= 0) {
        drawnSize = {};
        return;
    }
    if (text != renderedText || font != requestedFont || pixels != renderedPixels || wrap != renderedWrap || alignment != renderedAlignment
        || FontLibrary::Of(GetEngine()).Revision() != renderedFontRevision) {
        FontLibrary& fonts = FontLibrary::Of(GetEngine());
        renderedFontRevision = fonts.Revision();
        drawnFont = fonts.ForText(font, text);
        texture = context.GetRenderer().Texts().Get(drawnFont, pixels, wrap, alignment, text);
        renderedText = text;
        requestedFont = font;
        renderedPixels = pixels;
        renderedWrap = wrap;
        renderedAlignment = alignment;
    }
    if (!texture || ppu <= 0) {
        drawnSize = {};
        return;
    }
    // The texture was rendered at `pixels` for the size; a larger request was clamped and scales up.
    const float unitsPerPixel = size * scale / pixels;
    drawnSize = { texture->Width() * unitsPerPixel, texture->Height() * unitsPerPixel };
    Vec2 room = Room(context);
    if (const float limit = maxWidth * scale; limit > 0)
        room.x = std::min(room.x, limit);
    if (const float fit = std::min(room.x / drawnSize.x, room.y / drawnSize.y); fit < 1)
        drawnSize = drawnSize * std::max(0.0f, fit);
    context.DrawText(*texture, WorldBounds(), color);
}

Vec2 Label::Pivot() const
{
    return {
        alignment == HorizontalAlignment::Left         ? 0.0f
            : alignment == HorizontalAlignment::Center ? 0.5f
                                                       : 1.0f,
        verticalAlignment == VerticalAlignment::Bottom       ? 0.0f
            : verticalAlignment == VerticalAlignment::Middle ? 0.5f
                                                             : 1.0f,
    };
}

std::optional<Rect> Label::Box() const
{
    const Vec2 anchor = GetTransform().Position().XY();
    for (const GameObject* at = &GetGameObject(); at; at = at->Parent())
        if (const Image* picture = at->GetComponent<Image>(); picture && picture->Enabled() && at->ActiveInHierarchy()) {
            const Rect bounds = picture->WorldBounds();
            if (bounds.width > 0 && bounds.height > 0 && bounds.Contains(anchor))
                return bounds;
        }
    return std::nullopt;
}

Vec2 Label::Room(const RenderContext& context) const
{
    const Vec2 anchor = GetTransform().Position().XY();
    const Vec2 pivot = Pivot();
    constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
    Vec2 room { UNBOUNDED, UNBOUNDED };
    // Along each axis a label still outside the view (a screen sliding in) keeps its size.
    const Rect view = context.GetCamera().ViewRect();
    if (anchor.x >= view.x && anchor.x <= view.x + view.width)
        room.x = RoomAlong(anchor.x, view.x, view.x + view.width, pivot.x);
    if (anchor.y >= view.y && anchor.y <= view.y + view.height)
        room.y = RoomAlong(anchor.y, view.y, view.y + view.height, pivot.y);
    if (const std::optional<Rect> box = Box()) {
        room.x = std::min(room.x, RoomAlong(anchor.x, box->x, box->x + box->width, pivot.x));
        room.y = std::min(room.y, RoomAlong(anchor.y, box->y, box->y + box->height, pivot.y));
    }
    return room;
}

Rect Label::WorldBounds() const { return PlaceRect(GetTransform().Position().XY(), drawnSize, Pivot()); }

} // namespace Velto::Platform
