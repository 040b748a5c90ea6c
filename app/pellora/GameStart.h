#pragma once
// The game's start as the executable runs it: the engine scene "Pellora" sets up the audio
// device, the game's data services, the piano and the scene stack, whose first screen (the
// splash) waits for the piano samples and opens the home screen. Until the real start-up
// sequence, splash and home screens exist, small stand-ins take their places here.

#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

inline constexpr const char* GAME_SCENE = "Pellora";

void RegisterGame(Platform::Engine& engine);

} // namespace Velto::Pellora
