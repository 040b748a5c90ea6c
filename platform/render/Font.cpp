/*
 * Opens a font face on first use, resizes that one face for each size asked for, and tells whether
 * it has the glyphs of a text. The session starts SDL_ttf and shuts it down only if the start
 * succeeded; without a ready session no face is opened. Covers gets its face through AtSize, so
 * both work on the same one.
 */
#include "platform/render/Font.h"

#include "platform/core/Log.h"

namespace Velto::Platform {

namespace {

// Decodes one UTF-8 sequence at text[i], moving i past it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    // Keeps the lead byte's payload bits: for E2 82 AC extra is 2, E2 & 0F gives 2, and the two
    // bytes after it bring the code to 0x20AC.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a lead
        // byte.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

} // namespace

TtfSession::TtfSession()
{
    ready = TTF_Init() == 0;
    if (!ready)
        Log::Error(std::string("Cannot start the text renderer: ") + TTF_GetError());
}

TtfSession::~TtfSession()
{
    if (ready)
        TTF_Quit();
}

Font::Font(std::string name, std::filesystem::path file, long faceIndex, std::shared_ptr<TtfSession> session)
    : session(std::move(session))
    , name(std::move(name))
    , file(std::move(file))
    , faceIndex(faceIndex)
{
}

TTF_Font* Font::AtSize(int pixels)
{
    if (face && faceSize == pixels)
        return face.get();
    // A failed size is not tried again, so its error is logged once.
    if (failedSizes.contains(pixels))
        return nullptr;
    bool ready = false;
    if (face) {
        // Resizes in place, so a pointer returned earlier changes size too.
        ready = TTF_SetFontSize(face.get(), pixels) == 0;
    } else if (session && session->Ready()) {
        face.reset(TTF_OpenFontIndex(file.c_str(), pixels, faceIndex));
        ready = face != nullptr;
    }
    // A size the face refused leaves its size unknown: the next request sets it again.
    faceSize = ready ? pixels : 0;
    if (!ready) {
        failedSizes.insert(pixels);
        Log::Error("Cannot open font " + file.string() + " at " + std::to_string(pixels) + " px: " + TTF_GetError());
        return nullptr;
    }
    return face.get();
}

bool Font::Covers(std::string_view utf8)
{
    // This can leave the shared face at 16 pixels; ask AtSize again before using another size.
    TTF_Font* face = AtSize(16);
    if (!face)
        return false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = NextCodePoint(utf8, i);
        if (code <= 0x20 || code == 0x3000)
            continue; // controls and spaces draw nothing
        if (code > 0x10FFFF || !TTF_GlyphIsProvided32(face, static_cast<Uint32>(code)))
            return false;
    }
    return true;
}

} // namespace Velto::Platform
