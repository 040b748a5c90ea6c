#pragma once
// Runs the game in-process for tests: a headless engine with a temporary data folder, a
// stepped clock and the software renderer. A test registers and loads scenes, steps frames
// with a fixed frame time, injects touches at screen positions, reads the log and the drawn
// frame. Every wait a test makes through StepUntil has a frame limit, so a hang fails.
//
// Screen positions are pixels with the origin at the lower left, as the engine's touches.

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/host/SdlSession.h"
#include "platform/render/PixelBuffer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Velto::Platform {

class MixCapture;
class Renderer;

struct HarnessOptions {
    std::filesystem::path assetsPath;
    int width { 540 };
    int height { 960 };
    double frameTime { 1.0 / 60.0 };
    bool renderer { true };             // attach the software renderer
    bool audio { false };               // open a sound card on SDL's dummy driver, with its mix captured
    std::function<void(Engine&)> setup; // runs on every boot, before any scene loads (register scenes here)
};

class Harness {
public:
    explicit Harness(HarnessOptions options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // A new engine over the same data folder, as a restart of the game would be. The old
    // engine quits first (so preferences are saved), the setup runs again.
    void Reboot();

    Engine& GetEngine() { return *engine; }
    Renderer* GetRenderer() const { return renderer; }
    SteppedClock& Clock() { return *clock; }
    const std::filesystem::path& DataPath() const { return dataPath; }
    LogCapture& Log() { return log; }

    // Builds the scene at once (no frame runs).
    void LoadScene(const std::string& name) { engine->LoadSceneNow(name); }

    void Step(int frames = 1);
    // Steps until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // Raw pointer events, seen by Input at the start of the next frame.
    void Down(int finger, Vec2 screen) { engine->GetInput().PointerDown(finger, screen); }
    void Move(int finger, Vec2 screen) { engine->GetInput().PointerMove(finger, screen); }
    void Up(int finger, Vec2 screen) { engine->GetInput().PointerUp(finger, screen); }
    // Down and up before the next frame: Began on that frame, Ended on the one after.
    void Tap(Vec2 screen, int finger = 0);
    void Back() { engine->GetInput().KeyDown(Key::Back); }

    // The final mixed output, or null without audio. The mix runs in real time on the audio
    // thread, so a test waits on it (MixCapture::WaitUntilMixed) rather than counting frames.
    MixCapture* Audio() const;

    // The frame drawn last (empty without a renderer).
    PixelBuffer Capture() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    void Boot();

    HarnessOptions options;
    SdlSession sdl { Display::Headless }; // first in, last out: SDL outlives the engine
    std::filesystem::path dataPath;       // made fresh, removed with everything in it
    LogCapture log;
    std::unique_ptr<SteppedClock> clock;
    std::unique_ptr<Engine> engine;
    Renderer* renderer { nullptr }; // owned by the engine as a service
};

} // namespace Velto::Platform
