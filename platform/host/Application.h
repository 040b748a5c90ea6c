#pragma once
// The game's process: starts SDL, opens the window (or runs headless), makes the engine with
// its renderer, registers the scenes and loads the first, then pumps events and runs frames
// at the engine's target frame rate until the player quits; a press between two frames runs
// the next one at once (FrameWait.h). main() makes one and calls Run.

#include "platform/host/CommandLine.h"

#include <functional>
#include <string>

namespace Velto::Platform {

class Engine;

class Application {
public:
    using SceneSetup = std::function<void(Engine&)>;

    explicit Application(ApplicationOptions options) : options(std::move(options)) {}

    // Returns the process exit code: 0 after a normal quit, 1 when start-up failed.
    int Run(const SceneSetup& registerScenes, const std::string& firstScene);

private:
    ApplicationOptions options;
};

} // namespace Velto::Platform
