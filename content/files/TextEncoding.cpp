/*
 * Walks text one code point at a time and rebuilds it in the other encoding, with DecodeUtf8 as
 * the reader of UTF-8 and AppendUtf8 as its writer. Callers keep a byte index and loop while it is
 * below the text's size; each decode moves the index by at least one, so such a loop ends on
 * malformed input too. UTF-16 is held as bytes, low byte first, with no byte order mark added.
 */
#include "content/files/TextEncoding.h"

namespace Velto::Pellora::TextEncoding {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

void AppendUnit(std::vector<std::uint8_t>& out, std::uint16_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void AppendUtf16Le(std::vector<std::uint8_t>& out, char32_t c)
{
    if (c < 0x10000) {
        AppendUnit(out, static_cast<std::uint16_t>(c));
    } else {
        // Ten bits go into each half of the pair: U+1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        c -= 0x10000;
        AppendUnit(out, static_cast<std::uint16_t>(0xD800 + (c >> 10)));
        AppendUnit(out, static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
    }
}

} // namespace

// The index must be below text.size() on entry, because the first byte is read without a check.
char32_t DecodeUtf8(std::string_view text, std::size_t& p)
{
    const auto lead = static_cast<std::uint8_t>(text[p]);
    if (lead < 0x80) {
        ++p;
        return lead;
    }
    int extra = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 only values past
    // U+10FFFF, so they leave extra at 0, as stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF)
        extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
        extra = 3;
    if (extra == 0 || text.size() - p <= static_cast<std::size_t>(extra)) {
        ++p;
        return REPLACEMENT;
    }
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[p + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Skipping the lead alone lets the byte after it be decoded in its own right: C3 41
            // gives U+FFFD and then "A".
            ++p;
            return REPLACEMENT;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t SMALLEST[] = { 0, 0x80, 0x800, 0x10000 };
    if (c < SMALLEST[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++p;
        return REPLACEMENT;
    }
    p += static_cast<std::size_t>(extra) + 1;
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text)
{
    std::vector<std::uint8_t> out;
    // Twice the input is the upper bound: one ASCII or malformed byte becomes two, and longer
    // sequences grow less or not at all.
    out.reserve(text.size() * 2);
    for (std::size_t p = 0; p < text.size();)
        AppendUtf16Le(out, DecodeUtf8(text, p));
    return out;
}

std::vector<std::uint8_t> Utf16ToUtf16Le(std::u16string_view text)
{
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 2);
    for (char16_t unit : text)
        AppendUnit(out, unit);
    return out;
}

std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) { return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    for (std::size_t i = 0; i < units; ++i) {
        char32_t unit = unitAt(i);
        // A high half counts only with a low half right after it; otherwise it is replaced and the
        // next unit is read by itself.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, REPLACEMENT);
        } else {
            AppendUtf8(out, unit);
        }
    }
    if (bytes.size() % 2)
        AppendUtf8(out, REPLACEMENT);
    return out;
}

} // namespace Velto::Pellora::TextEncoding
