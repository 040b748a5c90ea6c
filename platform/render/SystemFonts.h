#pragma once
// Where the game's font names lead on a desktop system. This is the one place that maps them:
//
//   Fonts/fontLatin     DejaVu Sans (Latin with Vietnamese, Cyrillic, Greek)   fonts-dejavu-core
//   Fonts/fontJapanese  Noto Sans CJK, Japanese face                            fonts-noto-cjk
//   Fonts/fontKorean    Noto Sans CJK, Korean face                              fonts-noto-cjk
//
// scripts/setup installs both packages. A font file shipped under assets/Fonts/ with the
// same name takes precedence (FontLibrary looks there first).

#include <filesystem>
#include <optional>
#include <string>

namespace Velto::Platform {

struct FontFile {
    std::filesystem::path path;
    long faceIndex { 0 }; // the face inside a collection (.ttc)
};

// The installed file for one of the game's font names, or nullopt for other names or when
// the font package is not installed.
std::optional<FontFile> FindSystemFont(const std::string& name);

} // namespace Velto::Platform
