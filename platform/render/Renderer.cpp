/*
 * Owns the SDL device and turns the scene into frames. The render-phase hook calls DrawFrame,
 * which first settles the size with FollowWindow; when only changes are drawn it then runs
 * DrawCameras dry and leaves early if the signature matches the last one. DrawCameras refills the
 * member lists on each pass and hands the signature from one camera's RenderContext to the next.
 * ReadPixels takes the result back from the device, and SaveScreenshot writes that out as a PNG.
 * Without a device, frames and read-backs end early and empty.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/ClipRect.h"
#include "platform/render/HighContrast.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderable.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

Renderer& Renderer::Attach(Engine& engine, SDL_Window* window) { return engine.SetService(std::make_unique<Renderer>(engine, window)); }

Renderer::Renderer(Engine& engine, SDL_Window* window) : engine(engine), window(window)
{
    if (window) {
        // Vsync paces the frames at the display's rate without a timer's jitter; the loop's own
        // pacing stays for a device that takes the flag and does not wait.
        device.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!device)
            device.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
        if (!device) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
            device.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        }
        if (!device)
            Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        else
            token = std::make_shared<int>(0);
        // Vsync is read back from the device, not assumed from the flag asked for, since the
        // fallbacks above are created without it.
        SDL_RendererInfo info {};
        vsync = device && SDL_GetRendererInfo(device.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        if (device)
            Log::Info(std::string("Drawing with ") + info.name + (vsync ? ", in step with the display" : ", paced by the frame loop"));
    } else {
        Vec2 size = engine.ScreenSize();
        CreateHeadlessDevice(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    // The hook captures this, so it must be removed before the renderer goes; the destructor does
    // that first.
    hookId = engine.AddFrameHook(FramePhase::Render, [this] { DrawFrame(); });
}

Renderer::~Renderer()
{
    engine.RemoveFrameHook(hookId);
    texts.Clear();
    // The order matters: the token goes before the device, as Texture.h requires, and the device
    // before the surface, because a software renderer draws into a surface it does not own.
    token.reset();
    device.reset();
    surface.reset();
}

void Renderer::CreateHeadlessDevice(int width, int height)
{
    // The old device is released before its surface is replaced. If creation fails below, token
    // and device both stay null.
    token.reset();
    device.reset();
    // ARGB8888 is the target SDL's blitters have fast tinted, blended paths for; others take
    // a generic per-pixel path several times slower.
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface)
        device.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!device) {
        Log::Error(std::string("Cannot create the headless renderer: ") + SDL_GetError());
        return;
    }
    token = std::make_shared<int>(0);
}

void Renderer::FollowWindow()
{
    Vec2 screen = engine.ScreenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    if (window) {
        // The window is the truth: a resize by the player reaches the engine here too.
        int outputWidth = 0, outputHeight = 0;
        // A failed query or a zero size leaves the engine's screen as it was.
        if (device && SDL_GetRendererOutputSize(device.get(), &outputWidth, &outputHeight) == 0 && outputWidth > 0 && outputHeight > 0
            && (outputWidth != width || outputHeight != height)) {
            engine.SetScreenSize({ static_cast<float>(outputWidth), static_cast<float>(outputHeight) });
            invalidated = true;
        }
        return;
    }
    // Headless, the engine's screen is the truth; a new surface means a new device, and the
    // token tells every texture to upload itself again.
    if (!surface || surface->w != width || surface->h != height) {
        CreateHeadlessDevice(width, height);
        invalidated = true;
    }
}

void Renderer::DrawFrame()
{
    FollowWindow();
    drewLastFrame = false;
    if (!device)
        return;
    if (drawOnlyChanges) {
        const std::uint64_t signature = DrawCameras(true);
        const bool same = signature == shownSignature && !invalidated;
        // Stored from the dry pass even when an invalidated frame is drawn with an equal
        // signature. The first frame is drawn whatever it signs, since invalidated starts true.
        shownSignature = signature;
        if (same) {
            texts.EndFrame();
            return;
        }
        engine.KeepAwake();
    }
    // Cleared before drawing, so an Invalidate() made during the pass still holds for the next
    // frame.
    invalidated = false;
    DrawCameras();
    if (window)
        SDL_RenderPresent(device.get());
    texts.EndFrame();
    drewLastFrame = true;
    ++framesDrawn;
}

std::uint64_t Renderer::DrawCameras(bool dry)
{
    std::uint64_t signature = 0xcbf29ce484222325ull; // FNV-1a's offset basis
    drawCalls = 0;
    // Read before the contexts are made, because each copies it in its constructor.
    highContrast = engine.GetAccessibility().highContrast;
    SDL_Renderer* sdl = device.get();

    cameras.clear();
    engine.ForEachObjectOfType<Camera>([&](Camera& camera) {
        if (camera.Enabled())
            cameras.push_back(&camera);
    });
    // An insertion sort: stable, so creation order breaks ties (ForEachObjectOfType visits in
    // that order), and it needs no buffer, unlike std::stable_sort.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j)
            std::swap(cameras[j - 1], cameras[j]);

    renderables.clear();
    engine.ForEachObjectOfType<Renderable>([&](Renderable& renderable) {
        if (renderable.Enabled())
            renderables.push_back(&renderable);
    });

    // Most frames have no clipped content and no sorting groups; only then is each renderable's
    // ancestry walked, and only against the few enabled ones gathered here.
    clips.clear();
    engine.ForEachObjectOfType<ClipRect>([&](ClipRect& clip) {
        if (clip.Enabled())
            clips.push_back(&clip);
    });
    groups.clear();
    engine.ForEachObjectOfType<SortingGroup>([&](SortingGroup& group) {
        if (group.Enabled())
            groups.push_back(&group);
    });

    // Black where no camera clears; a camera that clears first covers the whole screen anyway.
    if (!dry && (cameras.empty() || cameras.front()->clearFlags != CameraClear::SolidColor)) {
        // Without this, a first camera that does not clear would draw over whatever the target
        // still held.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
    const Vec2 screen = engine.ScreenSize();
    for (Camera* camera : cameras) {
        if (camera->clearFlags == CameraClear::SolidColor) {
            // The background is signed as the bytes the device gets, so a change too small to
            // alter one does not count: 0.5 and 0.501 both give 128. Alpha is left out because the
            // clear uses 255 regardless.
            const Color c = highContrast ? HighContrast::Surface(camera->backgroundColor) : camera->backgroundColor;
            for (const float channel : { c.r, c.g, c.b })
                signature = (signature ^ static_cast<std::uint64_t>(std::lround(Clamp01(channel) * 255))) * 0x100000001b3ull;
            if (!dry)
                SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(std::lround(Clamp01(c.r) * 255)), static_cast<Uint8>(std::lround(Clamp01(c.g) * 255)),
                    static_cast<Uint8>(std::lround(Clamp01(c.b) * 255)), 255);
            if (!dry)
                SDL_RenderClear(sdl);
        }
        drawList.clear();
        for (std::uint32_t i = 0; i < renderables.size(); ++i) {
            Renderable* renderable = renderables[i];
            // The range check comes before the shift, which is undefined outside 0 to 31. Layer 5
            // tests the mask's bit of value 32.
            const int layer = renderable->GetGameObject().Layer();
            if (layer >= 0 && layer < 32 && (camera->cullingMask & (1u << layer)))
                drawList.push_back({ !groups.empty() ? DrawOrderIn(renderable->GetGameObject(), renderable->sortingOrder, groups)
                                                     : DrawOrder { renderable->sortingOrder, 0 },
                    i, renderable });
        }
        // std::sort does not keep equals in order, so the index in renderables, which follows
        // creation, settles ties.
        std::sort(drawList.begin(), drawList.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.order != b.order ? a.order < b.order : a.creation < b.creation; });
        RenderContext context(*this, *camera, screen, signature, dry);
        for (const DrawItem& item : drawList) {
            // Caught for each item, so one failing Draw does not cost the frame the renderables
            // after it.
            try {
                if (!clips.empty())
                    context.SetClip(ClipOf(item.renderable->GetGameObject(), clips));
                item.renderable->Draw(context);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in ") + item.renderable->TypeName() + ".Draw on '" + item.renderable->Name() + "': " + e.what());
            }
        }
        // The clip is device state and outlasts this context. The next context starts with none
        // stored, so its SetClip would take "no clip" as unchanged and leave the old limit in
        // force.
        context.SetClip(std::nullopt);
        signature = context.Signature();
    }
    // A dry pass counts no draws and must not overwrite the last real count.
    if (!dry)
        drawCallsLastFrame = drawCalls;
    return signature;
}

PixelBuffer Renderer::ReadPixels()
{
    PixelBuffer buffer;
    if (!device)
        return buffer;
    if (window)
        DrawCameras();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(device.get(), &width, &height) != 0 || width <= 0 || height <= 0)
        return buffer;
    buffer.width = width;
    buffer.height = height;
    // Widened before multiplying, so the product is not computed in int.
    buffer.pixels.resize(static_cast<std::size_t>(width) * height);
    // RGBA32 means bytes in the order r, g, b, a on either endianness, matching Rgba. Rows are
    // packed: a width of 800 gives a pitch of 3200 bytes.
    if (SDL_RenderReadPixels(device.get(), nullptr, SDL_PIXELFORMAT_RGBA32, buffer.pixels.data(), width * 4) != 0) {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return buffer;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file)
{
    PixelBuffer frame = ReadPixels();
    if (frame.Empty())
        return false;
    // The surface borrows the frame's pixels without copying, so frame has to outlive picture;
    // declared first, it is destroyed last.
    SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!picture || IMG_SavePNG(picture.get(), file.c_str()) != 0) {
        Log::Error("Cannot save the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Velto::Platform
