/*
 * Turns a string into a texture, places it in the world and records the size it was drawn at. Draw
 * picks a pixel size, renders again only when an input has changed, shrinks the result to the
 * space available, then draws the outline and the text. The geometry queries read the sizes that
 * the last Draw stored, so they lag behind a changed text or font until the next one. The box
 * lookup depends on the position and pictures alone and works before any drawing.
 */
#include "platform/render/Label.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velto::Platform {

namespace {
// Beyond this a glyph texture costs more than it shows; larger text is scaled up instead.
constexpr int MAX_PIXELS = 512;
// Dividing infinity by a text size gives infinity, so an unbounded axis never causes shrinking.
constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

} // namespace

void Label::Draw(RenderContext& context)
{
    const float scale = std::abs(GetTransform().LossyScale().y);
    const float ppu = context.PixelsPerUnit();
    const float textScale = GetEngine().GetAccessibility().TextScale();
    const float size = fontSize * textScale;
    // For example, size 48 at scale 1 and 2 pixels per unit gives 96 pixels; size 480 would give
    // 960 and is held at 512.
    const int pixels = std::clamp(static_cast<int>(std::lround(size * scale * ppu)), 0, MAX_PIXELS);
    // At least 1, because a tiny positive width rounded to 0 would turn wrapping off.
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth * scale * ppu))) : 0;
    if (text.empty() || pixels <= 0) {
        drawnSize = unfittedSize = {};
        drawnFontSize = 0;
        return;
    }
    // The font compared is the one asked for, not the one drawn with, as ForText may have
    // substituted another. The keys are stored even when no texture results, so a failure is not
    // retried until one of them changes.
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
        drawnSize = unfittedSize = {};
        drawnFontSize = 0;
        return;
    }
    // The texture was rendered at `pixels` for the size; a larger request was clamped and scales up.
    const float unitsPerPixel = size * scale / pixels;
    drawnSize = { texture->Width() * unitsPerPixel, texture->Height() * unitsPerPixel };
    unfittedSize = drawnSize;
    // Enlarged text finds its room; text at its own size keeps the layout it was given.
    Vec2 room = textScale > 1 ? TextRoom::Of(*this, context.GetCamera().ViewRect()) : Vec2 { UNBOUNDED, UNBOUNDED };
    if (const float limit = maxWidth * scale; limit > 0)
        room.x = std::min(room.x, limit);
    // One factor serves both axes, keeping the proportions: text 300 by 48 in a room of 200 by 60
    // takes 200/300 and becomes 200 by 32. A negative room gives zero size, not a mirrored one.
    if (const float fit = std::min(room.x / drawnSize.x, room.y / drawnSize.y); fit < 1)
        drawnSize = drawnSize * std::max(0.0f, fit);
    drawnFontSize = unfittedSize.y > 0 ? size * scale * drawnSize.y / unfittedSize.y : 0;
    const Rect bounds = WorldBounds();
    if (outline.a > 0) {
        // The glyphs again, shifted round the eight points of the compass, under the text.
        const float edge = std::max(1.0f, static_cast<float>(pixels) / 16.0f) * context.UnitsPerPixel() * drawnSize.y / unfittedSize.y;
        const PixelRect whole { 0, 0, texture->Width(), texture->Height() };
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    context.DrawTexture(*texture, whole, { bounds.x + dx * edge, bounds.y + dy * edge, bounds.width, bounds.height }, outline);
    }
    // The backdrop is looked up only in high contrast, sparing other frames the walk up the
    // ancestors.
    context.DrawText(*texture, bounds, color, context.HighContrast() ? Backdrop() : std::nullopt);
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

const Image* Label::BoxPicture() const
{
    const Vec2 anchor = GetTransform().Position().XY();
    // A picture that is disabled, inactive, empty or away from the anchor is passed over and the
    // search goes on upward.
    for (const GameObject* at = &GetGameObject(); at; at = at->Parent())
        if (const Image* picture = at->GetComponent<Image>(); picture && picture->Enabled() && at->ActiveInHierarchy()) {
            const Rect bounds = picture->WorldBounds();
            if (bounds.width > 0 && bounds.height > 0 && bounds.Contains(anchor))
                return picture;
        }
    return nullptr;
}

std::optional<Rect> Label::Box() const
{
    if (const Image* picture = BoxPicture())
        return picture->WorldBounds();
    return std::nullopt;
}

std::optional<Color> Label::Backdrop() const
{
    // A see-through box (a hit area, a glow) says little about what shows through it.
    const Image* picture = BoxPicture();
    if (picture && picture->color.a >= 0.5f)
        return picture->color;
    return std::nullopt;
}

Rect Label::Footprint() const
{
    const float scale = GetEngine().GetAccessibility().TextScale();
    // Starts from the size before shrinking, so the fit does not affect it: 300 by 48 at a text
    // scale of 1.5 gives 200 by 32.
    return PlaceRect(GetTransform().Position().XY(), unfittedSize * (1 / scale), Pivot());
}

Rect Label::WorldBounds() const { return PlaceRect(GetTransform().Position().XY(), drawnSize, Pivot()); }

} // namespace Velto::Platform
