#include "platform/host/Application.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/host/AssetsFolder.h"
#include "platform/host/DataFolder.h"
#include "platform/host/FrameLog.h"
#include "platform/host/FrameWait.h"
#include "platform/host/QuitSignals.h"
#include "platform/host/SdlEventBridge.h"
#include "platform/host/SdlSession.h"
#include "platform/host/WindowPlacement.h"
#include "platform/midiin/MidiInput.h"
#include "platform/net/EngineWeb.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace Velto::Platform {

namespace {

std::filesystem::path ExecutableFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

// The resources the command line names, else the ones found beside the game.
std::filesystem::path ChooseAssetsFolder(const ApplicationOptions& options)
{
    const std::filesystem::path folder = options.assetsGiven ? options.assets : FindAssetsFolder(ExecutableFolder());
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        Log::Info("Shipped resources from " + folder.string());
    else
        Log::Error("No shipped resources at " + folder.string() + " (give their folder with --assets)");
    return folder;
}

} // namespace

int Application::Run(const SceneSetup& registerScenes, const std::string& firstScene)
{
    // First of all, so a second copy on the same folder leaves before it opens anything.
    const std::filesystem::path dataFolder = ResolveDataFolder(options.dataDir);
    DataFolderLock::Attempt hold = DataFolderLock::Acquire(dataFolder);
    if (hold.outcome != DataFolderLock::Outcome::Held) {
        Log::Error(hold.problem);
        return 1;
    }
    // Checked and opened only once the folder is held: opening truncates, and a trace written
    // over one of the player's files would lose it.
    if (!options.uiTrace.empty()) {
        std::error_code error;
        const std::filesystem::path trace = std::filesystem::weakly_canonical(std::filesystem::absolute(options.uiTrace, error), error);
        const std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, error);
        const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), trace.begin(), trace.end());
        if (end == folder.end()) {
            Log::Error("The UI trace " + options.uiTrace.string() + " would be written inside the data folder " + dataFolder.string()
                + "; give a path outside it");
            return 2;
        }
        if (!std::ofstream(options.uiTrace)) {
            Log::Error("Cannot write the UI trace " + options.uiTrace.string());
            return 2;
        }
    }

    const Display display = options.headless ? Display::Headless : Display::Window;
    // SDL_mixer and other audio users open the device after this point; headless they get the dummy one.
    SdlSession sdl(display);
    if (!sdl.VideoReady())
        return 1;

    // Outlives the engine, whose renderer draws on it; opened once the preferences are read.
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    // Made before the engine, so it outlives the MIDI devices' threads that wake it.
    FrameWait wait(display == Display::Window);

    EngineOptions engineOptions;
    engineOptions.dataPath = dataFolder;
    engineOptions.dataFolderLock = std::move(hold.lock);
    engineOptions.assetsPath = ChooseAssetsFolder(options);
    engineOptions.screenWidth = options.width;
    engineOptions.screenHeight = options.height;
    int exitCode = 0;
    {
        Engine engine(engineOptions);
        // The settings screen's choices, unless the command line says otherwise.
        Preferences& prefs = engine.Prefs();
        if (display == Display::Window) {
            window = OpenWindow(prefs);
            if (!window)
                return 1;
        }
        engine.SetTargetFrameRate(DisplayRate(window.get()));
        Renderer& renderer = Renderer::Attach(engine, window.get());
        if (!renderer.Ready())
            return 1;
        renderer.FollowWindow();
        if (!options.frameLog.empty())
            FrameLog::Attach(engine, options.frameLog);
        if (window) {
            engine.GetDevice().SetFullscreenSwitch(
                [raw = window.get(), &prefs](bool fullscreen) { return WindowPlacement::SwitchFullscreen(prefs, raw, fullscreen); });
            engine.GetDevice().SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
            if (!options.fullscreen && prefs.GetInt(Device::FULLSCREEN_PREFERENCE_KEY, 0) == 1)
                engine.GetDevice().SetFullscreen(true);
        }
        AudioDeviceSettings audio;
        audio.bufferFrames = options.audioBufferGiven ? options.audioBufferFrames
                                                      : prefs.GetInt(Device::AUDIO_BUFFER_PREFERENCE_KEY, options.audioBufferFrames);
        if (options.headless)
            audio.driver = "dummy";
        if (AttachAudio(engine, audio)) // without a sound card the game runs silent
            engine.GetService<AudioDevice>()->SetMasterVolume(prefs.GetFloat(Device::VOLUME_PREFERENCE_KEY, 1.0f));
        AttachWeb(engine);
        MidiInput::Attach(engine, { .onNoteOn = [&wait] { wait.WakeForMidiNote(); } });
        SdlEventBridge events(engine, window.get());
        // A new size reaches the engine before the next frame, which lays out and draws at it.
        events.SetWindowListener([&](const SDL_WindowEvent&) {
            renderer.Invalidate();
            renderer.FollowWindow();
        });
        if (registerScenes)
            registerScenes(engine);
        engine.LoadSceneNow(firstScene);

        // Smoke runs (--frames) count frames, so they run every one; the game rests otherwise.
        const bool rests = options.frames == 0;
        renderer.SetDrawOnlyChanges(true);
        const QuitSignals signals;
        int frames = 0;
        int stillFrames = 0;
        while (!engine.QuitRequested()) {
            if (signals.Received()) {
                engine.Quit();
                break;
            }
            const double frameStart = engine.RealtimeNow();
            SDL_Event event;
            if (events.Paused()) {
                // A paused app runs no frames, as on a phone; it only waits to come back.
                if (SDL_WaitEventTimeout(&event, 100))
                    events.Handle(event);
                continue;
            }
            events.SyncTextInput();
            while (SDL_PollEvent(&event))
                events.Handle(event);
            if (engine.QuitRequested() || events.Paused())
                continue;
            engine.RunFrame();
            if (options.frames > 0 && ++frames >= options.frames)
                engine.Quit();
            const int fps = engine.GetTime().targetFrameRate;
            const double nextFrame = fps > 0 ? frameStart + 1.0 / fps : frameStart;
            const double wanted = engine.NextFrameWanted();
            stillFrames = wanted <= nextFrame ? 0 : stillFrames + 1;
            if (rests && stillFrames > STILL_FRAMES_BEFORE_REST)
                wait.Rest(std::min(wanted, engine.RealtimeNow() + LOOK_IN_SECONDS), engine, events);
            else if (fps > 0)
                wait.Until(nextFrame, engine, events);
        }
        WindowPlacement::Remember(prefs, window.get());
        prefs.Save();
        if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot))
            exitCode = 1;
    }
    return exitCode;
}

std::unique_ptr<SDL_Window, Application::WindowDeleter> Application::OpenWindow(const Preferences& prefs) const
{
    SDL_Rect usable { 0, 0, options.width, options.height };
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
        usable = { 0, 0, std::max(options.width, WindowPlacement::MIN_WIDTH), std::max(options.height, WindowPlacement::MIN_HEIGHT) };
    // The size the command line gives wins over the one the window had last time.
    const std::optional<SDL_Rect> remembered = options.sizeGiven ? std::nullopt : WindowPlacement::Remembered(prefs);
    const SDL_Rect placed = remembered ? WindowPlacement::Fit(remembered->w, remembered->h, SDL_Point { remembered->x, remembered->y }, usable)
                                       : WindowPlacement::Fit(options.width, options.height, std::nullopt, usable);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Made for OpenGL from the start: the renderer would otherwise destroy and remake the
    // window to draw on it with OpenGL, which costs start-up time before the first frame.
    // A display without OpenGL gets a plain window, and the renderer draws in software.
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow("Pellora", placed.x, placed.y, placed.w, placed.h, flags | SDL_WINDOW_OPENGL));
    if (!window)
        window.reset(SDL_CreateWindow("Pellora", placed.x, placed.y, placed.w, placed.h, flags));
    if (!window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return window;
    }
    SDL_SetWindowMinimumSize(window.get(), std::min(WindowPlacement::MIN_WIDTH, usable.w), std::min(WindowPlacement::MIN_HEIGHT, usable.h));
    return window;
}

int Application::DisplayRate(SDL_Window* window)
{
    SDL_DisplayMode mode {};
    if (window && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return DEFAULT_FRAME_RATE;
}

} // namespace Velto::Platform
