#pragma once
// Rendered lines of text, kept as textures so a label that does not change costs one copy a
// frame. Owned by the Renderer. Text is rendered in white and tinted when drawn, so one entry
// serves a label in every colour. Entries nobody drew for a while are dropped once the cache
// grows past its limit; a label keeps its own texture alive meanwhile.

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Velto::Platform {

enum class HorizontalAlignment { Left, Center, Right };

class TextCache {
public:
    static constexpr std::size_t SOFT_LIMIT = 256;

    // The text drawn with the font at the size in pixels, wrapped at wrapPixels when it is
    // positive (and at every '\n' in any case). Null for empty text or when rendering fails.
    std::shared_ptr<Texture> Get(const std::shared_ptr<Font>& font, int pixels, int wrapPixels, HorizontalAlignment alignment,
        const std::string& text);

    // Ages the entries; called once per drawn frame.
    void EndFrame();
    std::size_t Size() const { return entries.size(); }
    void Clear() { entries.clear(); }

private:
    static SurfacePtr Render(Font& font, int pixels, int wrapPixels, HorizontalAlignment alignment, const std::string& text);

    using Key = std::tuple<const Font*, int, int, HorizontalAlignment, std::string>;
    struct Entry {
        std::shared_ptr<Font> font; // keeps the Font* of the key from being reused
        std::shared_ptr<Texture> texture;
        std::int64_t lastUsed { 0 };
    };
    std::map<Key, Entry> entries;
    std::int64_t frame { 0 };
};

} // namespace Velto::Platform
