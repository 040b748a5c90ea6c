#pragma once
// The fonts of one engine, by resource name. The game names its fonts "Fonts/fontLatin",
// "Fonts/fontJapanese" and "Fonts/fontKorean"; a file of that name among the shipped
// resources (Fonts/fontLatin.ttf, .otf or .ttc) wins, and otherwise the name resolves to a
// font installed on the system (see SystemFonts.h). An engine service, made on first use.

#include "platform/render/Font.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Velto::Platform {

class Engine;

class FontLibrary {
public:
    static constexpr const char* LATIN = "Fonts/fontLatin";
    static constexpr const char* JAPANESE = "Fonts/fontJapanese";
    static constexpr const char* KOREAN = "Fonts/fontKorean";

    explicit FontLibrary(Engine& engine);
    static FontLibrary& Of(Engine& engine);

    // Null, with a warning, when no file answers to the name. Callers that have their own
    // failure text (the game's font switch) log it themselves.
    std::shared_ptr<Font> Load(const std::string& name);
    // The font of labels that name none: the reference font the game chose for the player's
    // language, else "Fonts/fontLatin".
    std::shared_ptr<Font> Default() { return Load(referenceName); }
    // Makes another of the fonts the reference; labels without a font of their own draw again.
    void SetReference(const std::string& name);
    // Grows by one whenever the reference font changes.
    std::uint64_t Revision() const { return revision; }

    // The font to draw this text with: the preferred one when it has every glyph, else the
    // first of the game's fonts that has, else the preferred one (missing glyphs show as boxes).
    // A label set in the Latin font still shows a Japanese song title.
    std::shared_ptr<Font> ForText(const std::shared_ptr<Font>& preferred, std::string_view utf8);

private:
    Engine& engine;
    std::shared_ptr<TtfSession> session;
    std::map<std::string, std::shared_ptr<Font>> fonts; // a null entry remembers a failure
    std::string referenceName { LATIN };
    std::uint64_t revision { 0 };
};

} // namespace Velto::Platform
