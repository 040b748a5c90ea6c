#pragma once
// --song-host URL on the game's command line: the web server the catalog's songs are fetched
// from for this run, in place of the preference (see content/SongHost.h).

#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

struct SongHostOption {
    bool given { false };
    std::string host;
    std::string error; // not empty when the value is missing or no song host
};

// Removes --song-host and its value from `arguments`.
SongHostOption TakeSongHostArgument(std::vector<std::string>& arguments);
const char* SongHostUsage();

// Gives the engine the run's host when the option was given; nothing otherwise.
void ApplySongHostOption(Platform::Engine& engine, const SongHostOption& option);

} // namespace Velto::Pellora
