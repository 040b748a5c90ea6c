#pragma once
// A small scene that shows the runtime working in a window: tiles falling in four columns (a
// routine), a title and a hint (labels), a bar that fills and empties (a UI image), and a
// touch that plays a piano note, bursts particles and pulses the title (an animator). The
// game's hub replaces it as the first scene later on.

#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

inline constexpr const char* DEMO_SCENE = "Demo";

// World units are pixels of a 540x960 portrait screen, with (0, 0) in its middle.
inline constexpr float DEMO_HEIGHT = 960;
inline constexpr float DEMO_TILE_WIDTH = 120;
inline constexpr float DEMO_TILE_HEIGHT = 220;
inline constexpr int DEMO_COLUMNS = 4;

void RegisterDemoScene(Platform::Engine& engine);

} // namespace Velto::Pellora
