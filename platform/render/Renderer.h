#pragma once
// Draws the scene. An engine service: Attach() makes it, registers it with the engine and
// hooks it into the engine's render phase, so every frame is drawn after LateUpdate. It owns
// the SDL_Renderer: in a window an accelerated one (vsync off, the frame loop paces itself)
// with the software one as fallback; headless, a software renderer over a surface the size
// of the engine's screen, which follows SetScreenSize.
//
// A frame: every enabled camera in order of depth clears (per its clear flags) and draws the
// renderables on the layers of its culling mask, sorted by sortingOrder, then creation order.

#include "platform/render/PixelBuffer.h"
#include "platform/render/SdlPtr.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <vector>

namespace Velto::Platform {

class Camera;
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

private:
    void MatchScreenSize();
    void CreateHeadlessDevice(int width, int height);
    void DrawCameras();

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
    std::vector<DrawItem> drawList;
    int drawCalls { 0 };
    int drawCallsLastFrame { 0 };
    bool highContrast { false };
};

} // namespace Velto::Platform
