#pragma once
// The --play mode: the game screen opened straight on a MIDI file of the player's, without the
// menus. `pellora [--play] FILE.mid [--track N] [--tick-per-tile N] [--listen]` plays the file's
// melody as tiles (track 1, or track N), sounding the rest; --listen lets the song play itself.
// When track 1 has no notes and no --track is given, the player chooses the melody's track
// first (TrackChoice), the one LoadLocalSong would pick preselected. A lost run waits for a tap,
// a key or a MIDI note and starts again. Escape leaves the mode at any moment: back to the
// screen a dropped file was dropped on, or, opened from the command line, out of the game.
//
// A MIDI file dropped on the window opens this mode on it, whatever the game was showing; the
// tile game's screens are kept, switched off, and come back as they were (a run that was going
// on is given up for its home screen).

#include "tilegame/model/LevelDataModel.h"
#include "tilegame/play/LocalSong.h"

#include <filesystem>
#include <functional>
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

// A player's file read for the mode: its level with the melody LoadLocalSong picks (or the
// named track) and, when the player is to choose, the tracks to choose from.
struct PlayModeSong {
    std::filesystem::path file;
    int tickPerTile { 0 };
    LocalSong song;     // no level when the file cannot be played
    LocalTracks choice; // empty unless the player chooses the melody
};
PlayModeSong ReadPlayModeSong(const std::filesystem::path& file, int tickPerTile = 0, int melodyTrack = ANY_MELODY_TRACK);

// Registers the game screen for the song under MainGameScene::NAME, the scene to load first.
// `leave` runs on Escape (once): it loads whatever comes next.
void RegisterPlayMode(Platform::Engine& engine, PlayModeSong song, bool listen, std::function<void()> leave);

// From now on a file dropped on the window is played in this mode: the menus are switched off
// and the game screen opens on it; Escape returns to where the file was dropped. A file that
// cannot be played is refused with a log line (and, in this mode, a line on the screen) and the
// game goes on as it was. A file dropped while the mode plays another keeps the way back of the
// first: a song opened from the command line still quits on Escape.
void PlayDroppedSongs(Platform::Engine& engine);

// Switches off the tile game's screens, when they show, for another mode to open over them, and
// answers the way back (which loads a scene at the end of the frame). Empty while the tile game
// is still starting. Outside the tile game the way back reloads the engine scene showing now.
std::function<void()> WayBackFromHere(Platform::Engine& engine);

// The empty engine scene the way back loads under the tile game's screens.
inline constexpr const char* DROPPED_SONG_RETURN_SCENE = "DroppedSongReturn";

} // namespace Velto::Pellora
