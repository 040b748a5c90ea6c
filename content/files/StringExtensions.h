#pragma once
// Text normalising for names the game stores: Vietnamese letters lose their accents, so a song
// title becomes a plain-letter name on every file system.

#include <array>
#include <string>
#include <string_view>

namespace Velto::Pellora {

class StringExtensions {
public:
    // Row 0 lists the 14 plain letters; row k (1-14) the accented letters that become the k-th.
    static const std::array<std::string_view, 15> VietnameseSigns;

    static std::string StripVietnameseAccent(std::string_view str);
    static std::string Sanitize(std::string_view text) { return StripVietnameseAccent(text); }
};

} // namespace Velto::Pellora
