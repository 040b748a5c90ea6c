/*
 * Spreads a string over a fixed row of one-character labels and switches off the positions beyond
 * its end.
 */
#include "tilegame/play/NumericSprite.h"

#include "platform/render/Label.h"

#include <algorithm>

namespace Velto::Pellora {

void NumericSprite::SetText(std::string_view text)
{
    currentText.assign(text);
    // Longer text is cut on screen only: "+123" over three positions shows "+12", while
    // currentText keeps all four characters.
    const std::size_t shown = std::min(text.size(), spriteObjects.size());
    for (std::size_t i = 0; i < spriteObjects.size(); ++i) {
        Platform::Label* glyph = spriteObjects[i];
        if (i >= shown) {
            glyph->SetEnabled(false);
            continue;
        }
        if (GLYPHS.find(text[i]) == std::string_view::npos)
            continue;
        glyph->text.assign(1, text[i]);
        glyph->SetEnabled(true);
    }
}

void NumericSprite::SetAlpha(float alpha)
{
    for (Platform::Label* glyph : spriteObjects)
        glyph->color.a = alpha;
}

} // namespace Velto::Pellora
