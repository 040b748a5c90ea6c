#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale from pixels to world units.
// Several sprites may share one texture (a sheet). Sprites are shared by the components that
// show them (std::shared_ptr), so a cached sprite stays valid while anything still uses it.
//
// Shapes the game draws without artwork (tiles, panels, particles) are made here in code, in
// white, so that a renderer's colour tints them.

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace Velto::Platform {

struct PixelRect {
    int x { 0 };
    int y { 0 }; // from the top of the texture, as pictures are stored
    int width { 0 };
    int height { 0 };
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect rect;
    Vec2 pivot { 0.5f, 0.5f }; // a fraction of the rectangle, from its lower left
    float pixelsPerUnit { 100 };

    // The size the sprite has in the world when drawn unscaled.
    Vec2 WorldSize() const { return { rect.width / pixelsPerUnit, rect.height / pixelsPerUnit }; }
};

// The whole texture as one sprite.
std::shared_ptr<Sprite> MakeSprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

// A small white square, stretched to any size (panels, plain tiles, bars).
std::shared_ptr<Sprite> MakeSolidSprite();
// A white rectangle with anti-aliased rounded corners, at its final size in pixels so the
// corners keep their shape. A radius larger than half a side is clamped.
std::shared_ptr<Sprite> MakeRoundedRectSprite(int width, int height, int radius, float pixelsPerUnit = 100);
// A white disc whose edge fades out; the default particle.
std::shared_ptr<Sprite> MakeSoftDiscSprite(int diameter, float pixelsPerUnit = 100);

} // namespace Velto::Platform
