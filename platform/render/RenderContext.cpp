/*
 * Turns world rectangles and colours into SDL calls for one camera's pass and folds them into a
 * running signature. A draw converts its rectangle with ToDevice and ends unsigned if Visible
 * refuses it; otherwise it signs the final rectangle and the colour after the palette, and on a
 * dry pass goes no further. SetClip has to come before the draws it limits, since Visible reads
 * the clip it stored. The signature given to the constructor is carried on, so the passes of
 * several cameras chain into one.
 */
#include "platform/render/RenderContext.h"

#include "platform/engine/Camera.h"
#include "platform/render/HighContrast.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

namespace {
// Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255)); }
} // namespace

Rect PlaceRect(Vec2 position, Vec2 size, Vec2 pivot)
{
    // With position 5, width -2 and pivot 0.25, x starts at 5.5 and the step below makes it 3.5
    // with width 2. The pivot thus lies a quarter in from the right edge, mirrored as the negative
    // size asks.
    Rect rect { position.x - pivot.x * size.x, position.y - pivot.y * size.y, size.x, size.y };
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

RenderContext::RenderContext(Renderer& renderer, const Camera& camera, Vec2 screenSize, std::uint64_t signature, bool dry)
    : renderer(renderer)
    , camera(camera)
    , screen(screenSize)
    , view(camera.ViewRect())
    , highContrast(renderer.HighContrast())
    , signature(signature)
    , dry(dry)
{
    // An empty view gives scale 0 instead of a division by zero; its rectangles then have no size
    // and Visible refuses them.
    scaleX = view.width > 0 ? screen.x / view.width : 0;
    scaleY = view.height > 0 ? screen.y / view.height : 0;
}

// FNV-1a: fast on the few dozen bytes a call gives, and spreads them well enough that two
// different frames practically never sign alike.
void RenderContext::Sign(const void* bytes, std::size_t size)
{
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        signature = (signature ^ byte[i]) * 0x100000001b3ull;
}

SDL_FRect RenderContext::ToDevice(Rect world) const
{
    // The device's top edge comes from the world's upper edge. On a screen 100 high at scale 10,
    // with the view at y 0, a rectangle at y 2 of height 3 starts at 100 - 5 * 10 = 50 and ends at
    // 80.
    return {
        (world.x - view.x) * scaleX,
        screen.y - (world.y + world.height - view.y) * scaleY,
        world.width * scaleX,
        world.height * scaleY,
    };
}

bool RenderContext::Visible(const SDL_FRect& device) const
{
    if (clip && (clip->w <= 0 || clip->h <= 0))
        return false;
    const float left = clip ? static_cast<float>(clip->x) : 0.0f;
    const float top = clip ? static_cast<float>(clip->y) : 0.0f;
    const float right = clip ? static_cast<float>(clip->x + clip->w) : screen.x;
    const float bottom = clip ? static_cast<float>(clip->y + clip->h) : screen.y;
    // Strict comparisons: a rectangle that only touches an edge does not count as visible.
    return device.w > 0 && device.h > 0 && device.x < right && device.y < bottom && device.x + device.w > left && device.y + device.h > top;
}

void RenderContext::SetClip(const std::optional<Rect>& world)
{
    std::optional<SDL_Rect> wanted;
    if (world) {
        // Edges rounded to the nearest pixel, so two lists that meet share their border row.
        const SDL_FRect device = ToDevice(*world);
        const int left = static_cast<int>(std::lround(device.x));
        const int top = static_cast<int>(std::lround(device.y));
        // The size is the difference of the rounded edges, not a rounded size: from 10.4 with
        // width 5.2 it spans 10 to 16, and a neighbour starting at 15.6 begins at 16 with no gap.
        wanted = SDL_Rect { left, top, std::max(0, static_cast<int>(std::lround(device.x + device.w)) - left),
            std::max(0, static_cast<int>(std::lround(device.y + device.h)) - top) };
    }
    const bool same = wanted.has_value() == clip.has_value()
        && (!wanted || (wanted->x == clip->x && wanted->y == clip->y && wanted->w == clip->w && wanted->h == clip->h));
    if (same)
        return;
    clip = wanted;
    // Width -1 stands for "no clip", which a real clip cannot sign as, its sizes being at least 0.
    const SDL_Rect signed_ = clip.value_or(SDL_Rect { -1, -1, -1, -1 });
    Sign(signed_);
    if (dry)
        return;
    // SDL reads an empty clip rectangle as "no clip"; Visible keeps anything from drawing then.
    SDL_RenderSetClipRect(renderer.Device(), clip && clip->w > 0 && clip->h > 0 ? &*clip : nullptr);
}

void RenderContext::DrawTexture(Texture& texture, const PixelRect& source, Rect world, Color color, Flip flip)
{
    CopyTexture(texture, source, world, highContrast ? HighContrast::Surface(color) : color, flip);
}

void RenderContext::DrawText(Texture& texture, Rect world, Color color, std::optional<Color> surface)
{
    CopyTexture(texture, { 0, 0, texture.Width(), texture.Height() }, world, highContrast ? HighContrast::Text(color, surface) : color, Flip::None);
}

void RenderContext::CopyTexture(Texture& texture, const PixelRect& source, Rect world, Color color, Flip flip)
{
    SDL_FRect target = ToDevice(world);
    // Refused before signing, so changes to something off screen do not make the frame count as
    // changed.
    if (!Visible(target) || color.a <= 0 || source.width <= 0 || source.height <= 0)
        return;
    const std::uint64_t picture = texture.Serial();
    // The values of Flip equal SDL's flip bits (X is 1, horizontal; Both is 3), which is why a
    // plain cast serves below.
    const std::uint8_t flipped = static_cast<std::uint8_t>(flip);
    Sign(picture);
    Sign(source);
    Sign(target);
    Sign(color);
    Sign(flipped);
    if (dry)
        return;
    SDL_Texture* device = texture.On(renderer.Device(), renderer.Token());
    if (!device)
        return;
    SDL_SetTextureColorMod(device, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(device, Channel(color.a));
    SDL_Rect from { source.x, source.y, source.width, source.height };
    // The plain copy where it will do: the software renderer makes a scratch surface for every
    // flipped copy.
    if (flip == Flip::None)
        SDL_RenderCopyF(renderer.Device(), device, &from, &target);
    else
        SDL_RenderCopyExF(renderer.Device(), device, &from, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    renderer.CountDraw();
}

void RenderContext::FillRect(Rect world, Color color)
{
    SDL_FRect target = ToDevice(world);
    if (!Visible(target) || color.a <= 0)
        return;
    if (highContrast)
        color = HighContrast::Surface(color);
    Sign(target);
    Sign(color);
    if (dry)
        return;
    SDL_Renderer* device = renderer.Device();
    // An opaque fill need not read what lies under it: a software rasteriser writes it at once.
    const Uint8 alpha = Channel(color.a);
    // The blend mode stays set on the device, so each fill chooses its own.
    SDL_SetRenderDrawBlendMode(device, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(device, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    SDL_RenderFillRectF(device, &target);
    renderer.CountDraw();
}

} // namespace Velto::Platform
