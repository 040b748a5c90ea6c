#include "platform/render/TextCache.h"

#include "platform/core/Log.h"
#include "platform/render/LineBreaks.h"

namespace Velto::Platform {

SurfacePtr TextCache::Render(Font& font, int pixels, int wrapPixels, HorizontalAlignment alignment, const std::string& text)
{
    TTF_Font* face = font.AtSize(pixels);
    if (!face)
        return nullptr;
    TTF_SetFontWrappedAlign(face,
        alignment == HorizontalAlignment::Left         ? TTF_WRAPPED_ALIGN_LEFT
            : alignment == HorizontalAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                       : TTF_WRAPPED_ALIGN_RIGHT);
    // SDL_ttf breaks lines at spaces only: Japanese and Korean text is broken here, by the rules of
    // their typesetting, and drawn with those breaks.
    std::string lines;
    if (wrapPixels > 0 && LineBreaks::NeedsOwnBreaking(text))
        lines = LineBreaks::BreakLines(text, wrapPixels, [face](std::string_view piece) {
            int width = 0;
            const std::string measured(piece);
            return TTF_SizeUTF8(face, measured.c_str(), &width, nullptr) == 0 ? width : 0;
        });
    const std::string& drawn = lines.empty() ? text : lines;
    // Lines broken here are drawn as they are (a wrap length of 0 breaks at newlines only), so
    // SDL_ttf's own measure, a pixel off from ours, never breaks them a second time.
    const Uint32 wrapLength = lines.empty() && wrapPixels > 0 ? static_cast<Uint32>(wrapPixels) : 0;
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(face, drawn.c_str(), SDL_Color { 255, 255, 255, 255 }, wrapLength));
    if (!surface)
        Log::Error(std::string("Cannot render text '") + text + "': " + TTF_GetError());
    return surface;
}

std::shared_ptr<Texture> TextCache::Get(const std::shared_ptr<Font>& font, int pixels, int wrapPixels, HorizontalAlignment alignment,
    const std::string& text)
{
    if (!font || text.empty() || pixels <= 0)
        return nullptr;
    Key key { font.get(), pixels, wrapPixels, alignment, text };
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    SurfacePtr surface = Render(*font, pixels, wrapPixels, alignment, text);
    if (!surface)
        return nullptr;
    // Remade from the font when a new device needs it, rather than kept beside its device copy.
    auto texture = std::make_shared<Texture>(std::move(surface),
        [font, pixels, wrapPixels, alignment, text] { return Render(*font, pixels, wrapPixels, alignment, text); });
    entries.emplace(std::move(key), Entry { font, texture, frame });
    return texture;
}

void TextCache::EndFrame()
{
    ++frame;
    if (entries.size() <= SOFT_LIMIT)
        return;
    // The frame has just advanced: at frame 10 entries stamped 7 or earlier go, while those
    // stamped 8 or 9 stay.
    std::erase_if(entries, [&](const auto& entry) { return entry.second.lastUsed < frame - 2; });
}

} // namespace Velto::Platform
