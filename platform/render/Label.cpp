#include "platform/render/Label.h"

#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

namespace {
// Beyond this a glyph texture costs more than it shows; larger text is scaled up instead.
constexpr int MAX_PIXELS = 512;
} // namespace

void Label::Draw(RenderContext& context)
{
    const float scale = std::abs(GetTransform().LossyScale().y);
    const float ppu = context.PixelsPerUnit();
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * scale * ppu)), 0, MAX_PIXELS);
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
    // The texture was rendered at `pixels` for fontSize; a larger request was clamped and scales up.
    const float unitsPerPixel = fontSize * scale / pixels;
    drawnSize = { texture->Width() * unitsPerPixel, texture->Height() * unitsPerPixel };
    if (const float limit = maxWidth * scale; limit > 0 && drawnSize.x > limit)
        drawnSize = drawnSize * (limit / drawnSize.x);
    context.DrawTexture(*texture, { 0, 0, texture->Width(), texture->Height() }, WorldBounds(), color);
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

Rect Label::WorldBounds() const { return PlaceRect(GetTransform().Position().XY(), drawnSize, Pivot()); }

} // namespace Velto::Platform
