/*
 * Finds the file behind a font resource name, trying the game's own assets before a short list of
 * system paths.
 */
#include "content/GameFont.h"

namespace Velto::Pellora {

std::vector<std::filesystem::path> SystemFontCandidates(const std::string& resourceName)
{
    // DejaVu covers Latin with the Vietnamese letters and Cyrillic; one Noto CJK collection
    // covers both Japanese and Korean.
    if (resourceName == "Fonts/fontLatin")
        return { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf" };
    if (resourceName == "Fonts/fontJapanese" || resourceName == "Fonts/fontKorean")
        return { "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc" };
    return {};
}

std::optional<GameFont> LoadGameFont(const Platform::Resources& resources, const std::string& resourceName)
{
    // A shipped file wins even when the system font is installed too.
    if (auto shipped = resources.Find(resourceName))
        return GameFont { resourceName, *shipped };
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined just counts as
    // absent and the next one is tried.
    for (const auto& candidate : SystemFontCandidates(resourceName))
        if (std::filesystem::is_regular_file(candidate, error))
            return GameFont { resourceName, candidate };
    return std::nullopt;
}

} // namespace Velto::Pellora
