/*
 * Boots a complete engine for a test and drives it frame by frame on a clock that moves only when
 * Step advances it. Boot builds everything the engine needs, both the first time and on Reboot,
 * while the SDL session, the log capture and the data folder stay the same throughout. Renderer
 * and audio device belong to the engine, so pointers to them, like references to the engine and
 * clock, do not outlive a Reboot.
 */
#include "platform/host/Harness.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/MixCapture.h"
#include "platform/render/Renderer.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Velto::Platform {

namespace {

std::filesystem::path MakeScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pellora-harness-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a scratch folder under " + std::filesystem::temp_directory_path().string());
    return pattern;
}

} // namespace

Harness::Harness(HarnessOptions options) : options(std::move(options)), dataPath(MakeScratchFolder()) { Boot(); }

Harness::~Harness()
{
    // The engine goes before its folder. The error code keeps a failed removal from throwing out
    // of the destructor.
    engine.reset();
    std::error_code error;
    std::filesystem::remove_all(dataPath, error);
}

void Harness::Boot()
{
    // The engine owns the renderer and holds a plain pointer to the clock, so this pointer is
    // cleared first and the old clock is replaced only once the old engine is gone.
    renderer = nullptr;
    engine.reset();
    EngineOptions engineOptions;
    engineOptions.dataPath = dataPath;
    engineOptions.assetsPath = options.assetsPath;
    engineOptions.screenWidth = options.width;
    engineOptions.screenHeight = options.height;
    clock = std::make_unique<SteppedClock>();
    engineOptions.clock = clock.get();
    engine = std::make_unique<Engine>(engineOptions);
    engine->SetTargetFrameRate(60);
    if (options.renderer)
        renderer = &Renderer::Attach(*engine);
    if (options.audio) {
        AudioDeviceSettings settings;
        settings.driver = "dummy";
        if (AttachAudio(*engine, settings))
            engine->GetService<AudioDevice>()->Capture().StartRecording();
    }
    // Runs last, so the setup finds the renderer and audio already attached.
    if (options.setup)
        options.setup(*engine);
}

MixCapture* Harness::Audio() const
{
    AudioDevice* device = engine->GetService<AudioDevice>();
    return device ? &device->Capture() : nullptr;
}

void Harness::Reboot()
{
    engine->Quit();
    Boot();
}

void Harness::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        clock->Advance(options.frameTime);
        engine->RunFrame();
    }
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition is tested before each step and once after the last: with maxFrames 2 that is
    // up to three tests and two frames, and none if it already holds.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        Step();
    }
    return condition();
}

void Harness::Tap(Vec2 screen, int finger)
{
    Down(finger, screen);
    Up(finger, screen);
}

PixelBuffer Harness::Capture() const { return renderer ? renderer->ReadPixels() : PixelBuffer {}; }

bool Harness::SaveScreenshot(const std::filesystem::path& file) const { return renderer && renderer->SaveScreenshot(file); }

} // namespace Velto::Platform
