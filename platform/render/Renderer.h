#pragma once
// Draws the scene. An engine service: Attach() makes it, registers it with the engine and
// hooks it into the engine's render phase, so every frame is drawn after LateUpdate. It owns
// the SDL_Renderer: in a window an accelerated one, with vsync where the device offers it (the
// frame loop paces itself as well, for devices that do not), with the software one as
// fallback; headless, a software renderer over a surface the size of the engine's screen,
// which follows SetScreenSize.
//
// A frame: every enabled camera in order of depth clears (per its clear flags) and draws the
// renderables on the layers of its culling mask, sorted by sortingOrder, then creation order.
//
// Drawn only when it changes (SetDrawOnlyChanges, which the game's host turns on): a dry pass
// first signs what the frame would draw (RenderContext.h); a frame that signs like the one on
// show is not drawn again, and one that differs is drawn, shown and keeps the engine awake for
// the next (Engine::KeepAwake), so whatever moves in Update, without a tween, still runs at the
// frame rate until it comes to rest. Tests and benchmarks leave it off and draw every frame.

#include "platform/render/PixelBuffer.h"
#include "platform/render/SdlPtr.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Velto::Platform {

class Camera;
class ClipRect;
class Engine;
class Renderable;

class Renderer {
public:
    // A null window means headless.
    Renderer(Engine& engine, SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer& Attach(Engine& engine, SDL_Window* window = nullptr);

    // Draws the current state of the scene; in a window it also shows it. The engine's
    // render phase calls this; tests and benchmarks may call it directly.
    void DrawFrame();

    // The last frame as pixels. In a window the frame is drawn again first, because the shown
    // frame's pixels are not kept by the device.
    PixelBuffer ReadPixels();
    bool SaveScreenshot(const std::filesystem::path& file);

    void SetDrawOnlyChanges(bool only) { drawOnlyChanges = only; }
    // The next frame is drawn whatever it shows: the window lost its pixels (uncovered, resized).
    void Invalidate() { invalidated = true; }
    // Whether the last frame was drawn (always, unless drawing only changes), and how many were.
    bool DrewLastFrame() const { return drewLastFrame; }
    std::int64_t FramesDrawn() const { return framesDrawn; }
    bool VsyncOn() const { return vsync; }

    bool Windowed() const { return window != nullptr; }
    bool Ready() const { return device != nullptr; }
    SDL_Renderer* Device() const { return device.get(); }
    const DeviceToken& Token() const { return token; }
    TextCache& Texts() { return texts; }
    // Whether this frame is drawn in the high-contrast palette: the player's choice, read as
    // each frame begins, so a change shows on the next frame.
    bool HighContrast() const { return highContrast; }

    // Draw calls in the last frame, for tests and benchmarks.
    int DrawCallsLastFrame() const { return drawCallsLastFrame; }
    void CountDraw() { ++drawCalls; }

    // Takes the window's drawable size for the engine's screen (headless, makes the surface the
    // engine's screen size). DrawFrame does it too; the host calls it as soon as the window
    // reports a new size, so the next frame lays out at it.
    void FollowWindow();

private:
    void CreateHeadlessDevice(int width, int height);
    // Draws (or, dry, only signs) every camera's view; answers the frame's signature.
    std::uint64_t DrawCameras(bool dry = false);

    struct DrawItem {
        DrawOrder order;
        std::uint32_t creation;
        Renderable* renderable;
    };

    Engine& engine;
    SDL_Window* window { nullptr }; // not owned: the host that made the window outlives the engine
    SurfacePtr surface;             // headless target
    SdlRendererPtr device;
    DeviceToken token; // reset just before device, see Texture.h
    int hookId { 0 };
    TextCache texts;
    std::vector<Camera*> cameras; // reused every frame, so drawing does not allocate
    std::vector<Renderable*> renderables;
    std::vector<ClipRect*> clips;
    std::vector<SortingGroup*> groups;
    std::vector<DrawItem> drawList;
    int drawCalls { 0 };
    int drawCallsLastFrame { 0 };
    bool highContrast { false };
    bool drawOnlyChanges { false };
    bool invalidated { true };
    bool drewLastFrame { false };
    bool vsync { false };
    std::uint64_t shownSignature { 0 };
    std::int64_t framesDrawn { 0 };
};

} // namespace Velto::Platform
