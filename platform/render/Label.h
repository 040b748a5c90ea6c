#pragma once
// A line (or lines) of UTF-8 text at its object's position, aligned around it. fontSize is in
// world units, so text keeps its place on any screen; it is rendered at the size it has on
// the device, so it stays sharp. A label renders again only when its text, font, size, wrap
// or alignment changes; colour changes cost nothing.
//
// With no font set the label uses "Fonts/fontLatin". When the font lacks a glyph of the text
// another of the game's fonts that has them all is used (see FontLibrary::ForText).
//
// The player's text scale (Accessibility::textScalePercent) enlarges every label. So that no
// text runs out of what it sits on, enlarged text that would pass the edge of its box (see
// Box), of the camera's view or into a neighbour (see TextRoom.h) is drawn smaller, whole: it
// shrinks back to fit rather than wrapping anew, so a layout made for one line keeps one line.

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Renderable.h"
#include "platform/render/TextCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Velto::Platform {

class Image;

enum class VerticalAlignment { Top, Middle, Bottom };

class Label final : public Renderable {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize { 32 };
    Color color { Color::White() };
    HorizontalAlignment alignment { HorizontalAlignment::Center };
    VerticalAlignment verticalAlignment { VerticalAlignment::Middle };
    float wrapWidth { 0 }; // world units; 0 breaks lines only at '\n'
    // World units; text drawn wider is drawn smaller, whole, so a long title fits its box.
    // 0 sets no limit.
    float maxWidth { 0 };
    // An edge of this colour round every glyph (clear for none), about a sixteenth of the type
    // size thick: text over moving pictures, such as the score over the tiles, is read against
    // its edge whatever passes under it.
    Color outline { Color::Clear() };

    // The world size of the text as last drawn, after any shrinking to maxWidth (zero before
    // the first draw or when empty).
    Vec2 DrawnSize() const { return drawnSize; }
    // The type size the text was last drawn at, in world units: fontSize enlarged by the text
    // scale and the object's scale, then shrunk to fit (zero before the first draw).
    float DrawnFontSize() const { return drawnFontSize; }
    // Where the text was last drawn, in world units (empty before the first draw).
    Rect WorldBounds() const;
    // What the text keeps inside: the picture of the nearest object, the label's own or an
    // ancestor, whose rectangle holds the label's position (a button's face, a row's card, a
    // pop-up's box). None when no picture holds it; the camera's view bounds it still.
    const Image* BoxPicture() const;
    std::optional<Rect> Box() const;
    // Where the text stood as laid out, at the size it would have without the text scale.
    Rect Footprint() const;
    // Where the alignment puts the position, as a fraction of the text from its lower left.
    Vec2 Pivot() const;
    // The font the text was last drawn with, after any fallback.
    const std::shared_ptr<Font>& DrawnFont() const { return drawnFont; }

    void Draw(RenderContext& context) override;
    const char* TypeName() const override { return "Label"; }

private:
    // The colour of the box behind the text, as designed, when it is plain enough to tell.
    std::optional<Color> Backdrop() const;

    // What the cached texture was made from; compared every frame without allocating.
    std::string renderedText;
    std::shared_ptr<Font> requestedFont;
    int renderedPixels { 0 };
    int renderedWrap { 0 };
    HorizontalAlignment renderedAlignment { HorizontalAlignment::Center };
    std::uint64_t renderedFontRevision { 0 };
    std::shared_ptr<Font> drawnFont;
    std::shared_ptr<Texture> texture;
    Vec2 drawnSize;
    Vec2 unfittedSize; // drawnSize before any shrinking
    float drawnFontSize { 0 };
};

} // namespace Velto::Platform
