/*
 * Turns font names into shared Font objects and picks one able to show a given text. Load tries
 * its map, then the shipped resources, then the system fonts. ForText builds on Load, and
 * SetReference raises a counter that labels compare to notice a new default.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/SystemFonts.h"

namespace Velto::Platform {

FontLibrary::FontLibrary(Engine& engine) : engine(engine), session(std::make_shared<TtfSession>()) {}

FontLibrary& FontLibrary::Of(Engine& engine)
{
    if (auto* library = engine.GetService<FontLibrary>())
        return *library;
    return engine.SetService(std::make_unique<FontLibrary>(engine));
}

std::shared_ptr<Font> FontLibrary::Load(const std::string& name)
{
    if (auto it = fonts.find(name); it != fonts.end())
        return it->second;
    // Inserting the empty entry before the search makes a failure stick: a later Load of this name
    // returns null at once, without searching or warning again.
    std::shared_ptr<Font>& entry = fonts[name];
    std::optional<FontFile> file;
    if (auto shipped = engine.GetResources().Find(name)) {
        auto extension = shipped->extension();
        if (extension == ".ttf" || extension == ".otf" || extension == ".ttc")
            file = FontFile { *shipped, 0 };
    }
    if (!file)
        file = FindSystemFont(name);
    if (!file) {
        Log::Warning("Font '" + name + "' is neither among the resources nor installed");
        return nullptr;
    }
    entry = std::make_shared<Font>(name, file->path, file->faceIndex, session);
    // A trial size finds an unusable file now; the entry then goes back to null.
    if (!entry->AtSize(16))
        entry.reset();
    return entry;
}

void FontLibrary::SetReference(const std::string& name)
{
    if (name == referenceName)
        return;
    referenceName = name;
    ++revision;
}

std::shared_ptr<Font> FontLibrary::ForText(const std::shared_ptr<Font>& requested, std::string_view utf8)
{
    const std::shared_ptr<Font> preferred = requested ? requested : Default();
    if (preferred && preferred->Covers(utf8))
        return preferred;
    // The order decides ties: a text that both the Japanese and Korean fonts cover gets the
    // Japanese one.
    for (const char* name : { LATIN, JAPANESE, KOREAN })
        if (auto font = Load(name); font && font != preferred && font->Covers(utf8))
            return font;
    return preferred ? preferred : Default();
}

} // namespace Velto::Platform
