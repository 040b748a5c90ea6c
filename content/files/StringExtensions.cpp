#include "content/files/StringExtensions.h"

#include "content/files/TextEncoding.h"

#include <unordered_map>

namespace Velto::Pellora {

const std::array<std::string_view, 15> StringExtensions::VietnameseSigns = {
    "aAeEoOuUiIdDyY",
    "áàạảãâấầậẩẫăắằặẳẵ",
    "ÁÀẠẢÃÂẤẦẬẨẪĂẮẰẶẲẴ",
    "éèẹẻẽêếềệểễ",
    "ÉÈẸẺẼÊẾỀỆỂỄ",
    "óòọỏõôốồộổỗơớờợởỡ",
    "ÓÒỌỎÕÔỐỒỘỔỖƠỚỜỢỞỠ",
    "úùụủũưứừựửữ",
    "ÚÙỤỦŨƯỨỪỰỬỮ",
    "íìịỉĩ",
    "ÍÌỊỈĨ",
    "đ",
    "Đ",
    "ýỳỵỷỹ",
    "ÝỲỴỶỸ",
};

namespace {

// Every accented letter maps to one plain letter and no letter appears in two rows, so one pass
// through this table gives what replacing row by row would.
const std::unordered_map<char32_t, char>& PlainLetters()
{
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> letters;
        const auto& signs = StringExtensions::VietnameseSigns;
        for (std::size_t row = 1; row < signs.size(); ++row)
            for (std::size_t p = 0; p < signs[row].size();)
                letters.emplace(TextEncoding::DecodeUtf8(signs[row], p), signs[0][row - 1]);
        return letters;
    }();
    return table;
}

} // namespace

std::string StringExtensions::StripVietnameseAccent(std::string_view str)
{
    const auto& letters = PlainLetters();
    std::string out;
    out.reserve(str.size());
    for (std::size_t p = 0; p < str.size();) {
        const std::size_t start = p;
        char32_t c = TextEncoding::DecodeUtf8(str, p);
        auto plain = c >= 0x80 ? letters.find(c) : letters.end();
        if (plain != letters.end())
            out.push_back(plain->second);
        else
            out.append(str.substr(start, p - start)); // anything else, even a malformed byte, stays as it was
    }
    return out;
}

} // namespace Velto::Pellora
