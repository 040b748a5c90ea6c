#include "platform/render/LineBreaks.h"

#include <cstdint>
#include <vector>

namespace Velto::Platform::LineBreaks {

namespace {

struct Glyph {
    std::size_t begin;
    std::size_t end;
    char32_t code;
};

std::vector<Glyph> Decode(std::string_view text)
{
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        std::size_t end = i + 1;
        for (; end < i + length && end < text.size(); ++end)
            code = (code << 6) | (static_cast<unsigned char>(text[end]) & 0x3F);
        glyphs.push_back({ i, end, code });
        i = end;
    }
    return glyphs;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Scripts written without spaces between words, so a line may break between any two characters.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) // kana
        || (c >= 0x3400 && c <= 0x9FFF) // ideographs
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }

// What may not begin a line.
bool IsClosing(char32_t c)
{
    static constexpr std::u32string_view closing
        = U"。、，．・：；？！）」』】〕〉》〙〗｝］ー～…‥ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻゛゜ゝゞヽヾ,.:;?!)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

// What may not end a line.
bool IsOpening(char32_t c)
{
    static constexpr std::u32string_view opening = U"（「『【〔〈《〘〖｛［([{";
    return opening.find(c) != std::u32string_view::npos;
}

} // namespace

bool NeedsOwnBreaking(std::string_view text)
{
    for (const Glyph& glyph : Decode(text))
        if (BreaksAnywhere(glyph.code) || IsHangul(glyph.code))
            return true;
    return false;
}

std::string BreakLines(std::string_view text, int width, const Measure& widthOf)
{
    const std::vector<Glyph> glyphs = Decode(text);
    // Where a line may break: before glyph i, when the one before it is a space, or when either
    // side breaks anywhere; never before closing punctuation or after an opening bracket.
    const auto mayBreakBefore = [&](std::size_t i) {
        if (i == 0 || i >= glyphs.size() || IsSpace(glyphs[i].code) || IsClosing(glyphs[i].code) || IsOpening(glyphs[i - 1].code))
            return false;
        if (IsSpace(glyphs[i - 1].code))
            return true;
        return BreaksAnywhere(glyphs[i].code) || BreaksAnywhere(glyphs[i - 1].code);
    };
    std::string out;
    std::size_t lineStart = 0; // glyph index
    std::size_t lastBreak = 0; // the latest glyph a break may come before, 0 for none yet
    const auto piece = [&](std::size_t from, std::size_t to) {
        // The line's text without the spaces a break leaves at its end.
        while (to > from && IsSpace(glyphs[to - 1].code))
            --to;
        return text.substr(glyphs[from].begin, (to > from ? glyphs[to - 1].end : glyphs[from].begin) - glyphs[from].begin);
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].code == U'\n') {
            out += piece(lineStart, i);
            out += '\n';
            lineStart = i + 1;
            lastBreak = 0;
            continue;
        }
        if (i > lineStart && mayBreakBefore(i))
            lastBreak = i;
        if (widthOf(piece(lineStart, i + 1)) > width && lastBreak > lineStart) {
            out += piece(lineStart, lastBreak);
            out += '\n';
            lineStart = lastBreak;
            while (lineStart < glyphs.size() && IsSpace(glyphs[lineStart].code))
                ++lineStart;
            lastBreak = 0;
        }
    }
    if (lineStart < glyphs.size())
        out += piece(lineStart, glyphs.size());
    return out;
}

} // namespace Velto::Platform::LineBreaks
