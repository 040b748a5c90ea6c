#pragma once
// Conversions between the game's UTF-8 text and UTF-16, which the file cipher works on.
// Malformed input never fails: each bad sequence becomes U+FFFD, the replacement character.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora::TextEncoding {

// Decodes one code point at `p` (advancing it past the sequence); U+FFFD for a malformed one,
// consuming a single byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& p);
void AppendUtf8(std::string& out, char32_t codePoint);

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text);
std::vector<std::uint8_t> Utf16ToUtf16Le(std::u16string_view text);
// An odd last byte or a lone surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes);

} // namespace Velto::Pellora::TextEncoding
