#pragma once
// The fonts of the three language groups and where their files are found. The game names a
// font by its resource name ("Fonts/fontLatin"); the file is the one shipped under that name
// in the assets when there is one, otherwise the Debian font the game is packaged with
// (fonts-dejavu-core for Latin, Vietnamese and Russian; fonts-noto-cjk for Japanese and Korean).

#include "platform/engine/Resources.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Velto::Pellora {

// A loaded font as the game hands it to the text layer: its name and its file. The text layer
// opens the file at the sizes it needs.
struct GameFont {
    std::string resourceName;
    std::filesystem::path file;
};

// The system font files that stand in for a resource name, most preferred first; empty for a
// name the game does not use.
std::vector<std::filesystem::path> SystemFontCandidates(const std::string& resourceName);

// The shipped resource, else the first system candidate that exists; none when neither does.
std::optional<GameFont> LoadGameFont(const Platform::Resources& resources, const std::string& resourceName);

} // namespace Velto::Pellora
