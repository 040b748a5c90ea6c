#pragma once
// A typeface: one face of a font file, opened once and set to each pixel size as it is drawn
// (a face opened per size would hold the font's tables once per size). Labels share fonts
// through std::shared_ptr. Every font holds the SDL_ttf session open, so a font kept by
// game code past the engine's end still closes cleanly.

#include "platform/render/SdlPtr.h"

#include <filesystem>
#include <set>
#include <memory>
#include <string>
#include <string_view>

namespace Velto::Platform {

// SDL_ttf's library state, kept alive by every font and by the FontLibrary.
class TtfSession {
public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool Ready() const { return ready; }

private:
    bool ready { false };
};

class Font {
public:
    Font(std::string name, std::filesystem::path file, long faceIndex, std::shared_ptr<TtfSession> session);

    const std::string& Name() const { return name; }
    const std::filesystem::path& File() const { return file; }

    // The face set to this size in pixels, or null (logged once per size) when it cannot be
    // opened at it. The face is shared by every size: use it before asking for another size.
    TTF_Font* AtSize(int pixels);
    // True when the face has a glyph for every visible character of the UTF-8 text.
    bool Covers(std::string_view utf8);

private:
    std::shared_ptr<TtfSession> session; // declared first: it must close after the faces
    std::string name;
    std::filesystem::path file;
    long faceIndex { 0 };
    TtfFontPtr face;
    int faceSize { 0 };        // 0: unknown
    std::set<int> failedSizes; // logged once each
};

} // namespace Velto::Platform
