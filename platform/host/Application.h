#pragma once
// The game's process: starts SDL, makes the engine, opens the window where the player left it
// (WindowPlacement.h; or runs headless), attaches the renderer, registers the scenes and loads
// the first, then pumps events and runs frames at the display's rate until the player quits; a
// press between two frames runs the next one at once (FrameWait.h). main() makes one and calls Run.
//
// The game rests when nothing moves: once a few frames in a row changed nothing on screen and
// nothing asked for the next one (Engine::NextFrameWanted), no frame runs until input comes or
// the moment the scene asked for. Resting, it still looks in on the scene twice a second,
// so whatever watches the clock from Update rather than a routine is late by at most that much.
// A smoke run (--frames) runs every frame, as it counts them.

#include "platform/host/CommandLine.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace Velto::Platform {

class Engine;
class Preferences;

class Application {
public:
    using SceneSetup = std::function<void(Engine&)>;

    explicit Application(ApplicationOptions options) : options(std::move(options)) {}

    // Returns the process exit code: 0 after a normal quit, 1 when start-up failed.
    int Run(const SceneSetup& registerScenes, const std::string& firstScene);

    static constexpr int DEFAULT_FRAME_RATE = 60; // when the display does not say its own
    // Frames in a row that changed nothing before the loop rests: a short grace, so a motion
    // that changes the picture only every few frames (a flip-book at 12 frames a second) goes on.
    static constexpr int STILL_FRAMES_BEFORE_REST = 12;
    static constexpr double LOOK_IN_SECONDS = 0.5;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    std::unique_ptr<SDL_Window, WindowDeleter> OpenWindow(const Preferences& prefs) const;
    static int DisplayRate(SDL_Window* window);

    ApplicationOptions options;
};

} // namespace Velto::Platform
