#pragma once
// The game's start as the executable runs it: the engine scene "Pellora" sets up the audio
// device, the scene stack (whose first screen is the splash) and the start-up sequence, which
// loads the game's data behind the splash and opens the home screen.

#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

inline constexpr const char* GAME_SCENE = "Pellora";

void RegisterGame(Platform::Engine& engine);
// What the scene runs: the scene stack and the start-up sequence.
void BuildGame(Platform::Engine& engine);

} // namespace Velto::Pellora
