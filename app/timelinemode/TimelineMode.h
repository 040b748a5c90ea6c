#pragma once
// The --timeline mode: the timeline game's "Game" scene opened straight on one of its songs.
// `pellora --timeline "Sakura Sakura"` plays that song of the timeline game's configuration;
// from there the game's buttons lead on as they always do (the hub, the tile game, the song
// list).

#include <filesystem>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

struct TimelineModeOptions {
    bool requested { false };
    std::string song;
    bool calibrate { false }; // --calibrate: the latency calibration scene alone
    std::string error;        // not empty when the arguments could not be understood
};

// Takes the mode's arguments out of the command line and leaves the others in place.
TimelineModeOptions TakeTimelineModeArguments(std::vector<std::string>& arguments);
const char* TimelineModeUsage();

// Empty when the shipped configuration has the song; otherwise what is wrong, with the names.
std::string CheckTimelineSong(const std::filesystem::path& assets, const std::string& song);

// Registers the "Game" scene, which starts the song the first time it opens, and every scene
// its buttons lead to; load Ovo::TimelineScene::NAME first.
void RegisterTimelineMode(Platform::Engine& engine, const std::string& song);

} // namespace Velto::Pellora
