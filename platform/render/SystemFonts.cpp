#include "platform/render/SystemFonts.h"

#include <array>
#include <system_error>

namespace Velto::Platform {

namespace {

struct Candidate {
    const char* name;
    const char* path;
    long faceIndex;
};

// Debian's paths first; the others are where other distributions put the same files.
// NotoSansCJK-Regular.ttc holds the faces JP, KR, SC, TC, HK in that order.
constexpr std::array CANDIDATES {
    Candidate { "Fonts/fontLatin", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0 },
    Candidate { "Fonts/fontLatin", "/usr/share/fonts/TTF/DejaVuSans.ttf", 0 },
    Candidate { "Fonts/fontLatin", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf", 0 },
    Candidate { "Fonts/fontJapanese", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0 },
    Candidate { "Fonts/fontJapanese", "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", 0 },
    Candidate { "Fonts/fontKorean", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1 },
    Candidate { "Fonts/fontKorean", "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", 1 },
};

} // namespace

std::optional<FontFile> FindSystemFont(const std::string& name)
{
    for (const Candidate& candidate : CANDIDATES) {
        std::error_code error;
        if (name == candidate.name && std::filesystem::is_regular_file(candidate.path, error))
            return FontFile { candidate.path, candidate.faceIndex };
    }
    return std::nullopt;
}

} // namespace Velto::Platform
