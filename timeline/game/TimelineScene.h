#pragma once
// The "Game" scene of the timeline game, built in code for the window's shape and laid out again
// for each new one, a song in play going on: the bars and counters at the top, the turntable
// with the combo, four lanes with their targets, the judgement word, the song list (shown when a
// song is refused) and the game-over panel.

#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Ovo::TimelineScene {

inline constexpr const char* NAME = "Game";
inline constexpr int LANES = 4;

// Registers the scene and installs the shipped MIDI files (once per launch). When `song` names a
// song of the configuration, the scene starts it as soon as it first opens; opened again (from
// the hub) it shows its song list as usual.
void Register(Velto::Platform::Engine& engine, std::string song = {});

// What the registered builder runs.
void Build(Velto::Platform::Engine& engine, const std::string& song);

} // namespace Ovo::TimelineScene
