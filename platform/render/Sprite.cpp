/*
 * Makes sprites, either around a given texture or from white shapes computed pixel by pixel. A
 * shape is a coverage function: WhiteShape samples it into alpha, ShapeTexture pairs the result
 * with a way to draw it again, and MakeSprite wraps the texture. Sizes are corrected before the
 * function is built, because it captures them and must agree with the surface.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

namespace {

// A white RGBA surface whose alpha at each pixel centre comes from coverage(x, y) in 0..1.
template<typename Coverage>
SurfacePtr WhiteShape(int width, int height, Coverage coverage)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return surface;
    SDL_LockSurface(surface.get());
    for (int y = 0; y < surface->h; ++y) {
        // SDL may pad rows, so they are stepped by the pitch in bytes.
        auto* row = reinterpret_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            float alpha = Clamp01(coverage(x + 0.5f, y + 0.5f));
            std::uint8_t* pixel = row + x * 4;
            // On a little-endian machine ARGB8888 lies in memory as B, G, R, A, so byte 3 is the
            // alpha. Colour stays white even at alpha 0, so filtered edges do not darken.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

// A texture of the shape that draws it again whenever a new device needs it.
template<typename Coverage>
std::shared_ptr<Texture> ShapeTexture(int width, int height, Coverage coverage)
{
    // The redraw function may run long after this call, so it holds copies of the size and the
    // coverage.
    return std::make_shared<Texture>(WhiteShape(width, height, coverage), [=] { return WhiteShape(width, height, coverage); });
}

} // namespace

std::shared_ptr<Sprite> MakeSprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size is read before the texture is moved from below.
    sprite->rect = { 0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0 };
    sprite->texture = std::move(texture);
    // WorldSize divides by this, so zero and negative values fall back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

std::shared_ptr<Sprite> MakeSolidSprite()
{
    // Four pixels at 4 per unit make the sprite exactly one world unit square.
    auto texture = ShapeTexture(4, 4, [](float, float) { return 1.0f; });
    return MakeSprite("(solid)", std::move(texture), 4);
}

std::shared_ptr<Sprite> MakeRoundedRectSprite(int width, int height, int radius, float pixelsPerUnit)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    auto coverage = [=](float x, float y) {
        // The signed distance to the rounded rectangle's edge, negative inside; one pixel of
        // soft edge straddles it.
        const float qx = std::abs(x - width / 2.0f) - (width / 2.0f - r);
        const float qy = std::abs(y - height / 2.0f) - (height / 2.0f - r);
        // In a 10 by 10 shape of radius 2, the corner pixel centre (0.5, 0.5) has qx = qy = 1.5
        // and lies 2.12 - 2 = 0.12 outside, so its coverage is 0.38 and its alpha 97.
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        return 0.5f - outside;
    };
    auto texture = ShapeTexture(width, height, coverage);
    return MakeSprite("(rounded rect)", std::move(texture), pixelsPerUnit);
}

std::shared_ptr<Sprite> MakeSoftDiscSprite(int diameter, float pixelsPerUnit)
{
    // The minimum keeps the radius above zero for the division below.
    diameter = std::max(diameter, 2);
    const float radius = diameter / 2.0f;
    auto coverage = [=](float x, float y) {
        float d = std::hypot(x - radius, y - radius) / radius;
        // Coverage is 0.75 at half the radius and 0 at the rim; in the corners it goes negative
        // and WhiteShape clamps it.
        return 1.0f - d * d;
    };
    auto texture = ShapeTexture(diameter, diameter, coverage);
    return MakeSprite("(soft disc)", std::move(texture), pixelsPerUnit);
}

} // namespace Velto::Platform
