#pragma once
// The --play mode: the game screen opened straight on a MIDI file of the player's, without the
// menus. `pellora [--play] FILE.mid [--track N] [--tick-per-tile N] [--listen]` plays the file's
// melody as tiles (track 1, or the track LoadLocalSong picks when track 1 has no notes, or track
// N), sounding the rest; --listen lets the song play itself. A lost run waits for a tap, a key
// or a MIDI note and starts again. A MIDI file dropped on the window opens this mode on it,
// whatever the game was showing.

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
    int tickPerTile { 0 };  // 0: chosen from the melody
    int melodyTrack { -1 }; // -1: chosen from the file
    bool listen { false };
    std::string error; // not empty when the play arguments could not be understood
};

// Takes the play mode's arguments out of the command line and leaves the host's in place.
PlayModeOptions TakePlayModeArguments(std::vector<std::string>& arguments);
const char* PlayModeUsage();

// Registers the game screen for the song under MainGameScene::NAME, the scene to load first.
void RegisterPlayMode(Platform::Engine& engine, const LevelDataModel& level, bool listen);

// From now on a file dropped on the window is played in this mode: the menus close and the game
// screen opens on it. A file that cannot be played is refused with a log line (and, in this
// mode, a line on the screen) and the game goes on as it was.
void PlayDroppedSongs(Platform::Engine& engine);

} // namespace Velto::Pellora
