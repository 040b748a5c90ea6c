#pragma once
// The --play mode: the game screen opened straight on a MIDI file of the player's, without the
// menus. `pellora --play FILE.mid [--tick-per-tile N] [--listen]` plays the file's melody (track
// 1) as tiles, sounding track 0; --listen lets the song play itself. A lost run waits for a tap
// and starts again.

#include "tilegame/model/LevelDataModel.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

struct PlayModeOptions {
    bool requested { false };
    std::filesystem::path file;
    int tickPerTile { 0 }; // 0: chosen from the melody
    bool listen { false };
    std::string error;     // not empty when the play arguments could not be understood
};

// Takes the play mode's arguments out of the command line and leaves the host's in place.
PlayModeOptions TakePlayModeArguments(std::vector<std::string>& arguments);
const char* PlayModeUsage();

// Registers the game screen for the song under MainGameScene::NAME, the scene to load first.
void RegisterPlayMode(Platform::Engine& engine, const LevelDataModel& level, bool listen);

} // namespace Velto::Pellora
