#pragma once
// What a Renderable needs to draw itself for one camera: the conversion from world units to
// device pixels and a few drawing calls. Made by the Renderer for each camera of a frame and
// valid only during that camera's pass.
//
// The engine's y axis points up; the device's points down. Every rectangle given here is in
// world units with its origin at the lower left, and the flip happens inside.
//
// Colours pass through the high-contrast palette here when the player chose it (see
// HighContrast.h): text drawn with DrawText as text, everything else as a surface.
//
// Every drawing call also goes into the frame's signature, a hash of exactly what reaches the
// device (picture, rectangles, colour, flip, clip). A context made for a dry pass only computes
// the signature and draws nothing: the Renderer compares it with the shown frame's to tell
// whether anything on screen would change.

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Velto::Platform {

class Camera;
class Renderer;

enum class Flip { None = 0, X = 1, Y = 2, Both = 3 };

class RenderContext {
public:
    RenderContext(Renderer& renderer, const Camera& camera, Vec2 screenSize, std::uint64_t signature, bool dry);

    Renderer& GetRenderer() const { return renderer; }
    const Camera& GetCamera() const { return camera; }
    // Device pixels per world unit along y (x is the same for a camera that fills the screen).
    float PixelsPerUnit() const { return scaleY; }

    SDL_FRect ToDevice(Rect world) const;
    // Whether any of the device rectangle lies on the screen and inside the clip.
    bool Visible(const SDL_FRect& device) const;
    // Limits the drawing calls that follow to a world rectangle, or lifts the limit. The
    // Renderer sets it for each renderable from the ClipRects above it.
    void SetClip(const std::optional<Rect>& world);

    // A part of a texture stretched over the world rectangle, tinted by the colour.
    void DrawTexture(Texture& texture, const PixelRect& source, Rect world, Color color, Flip flip = Flip::None);
    void DrawSprite(const Sprite& sprite, Rect world, Color color, Flip flip = Flip::None)
    {
        if (sprite.texture)
            DrawTexture(*sprite.texture, sprite.rect, world, color, flip);
    }
    void FillRect(Rect world, Color color);
    // A texture of white glyphs, tinted by the colour; in high contrast the text takes the
    // colour that stands out from the surface behind it, when that is known (its colour as
    // designed).
    void DrawText(Texture& texture, Rect world, Color color, std::optional<Color> surface = std::nullopt);

    bool HighContrast() const { return highContrast; }
    std::uint64_t Signature() const { return signature; }
    // Device pixels as world units along y.
    float UnitsPerPixel() const { return scaleY > 0 ? 1 / scaleY : 0; }

private:
    void Sign(const void* bytes, std::size_t size);
    template<typename T>
    void Sign(const T& value)
    {
        Sign(&value, sizeof value);
    }
    void CopyTexture(Texture& texture, const PixelRect& source, Rect world, Color painted, Flip flip);

    Renderer& renderer;
    const Camera& camera;
    Vec2 screen;
    Rect view;
    std::optional<SDL_Rect> clip; // device pixels
    float scaleX { 1 };
    float scaleY { 1 };
    bool highContrast { false };
    std::uint64_t signature;
    bool dry;
};

// A world rectangle of the given size whose pivot (a fraction of the size, from the lower
// left) sits at the position. Negative sizes (from mirrored scales) are made positive.
Rect PlaceRect(Vec2 position, Vec2 size, Vec2 pivot);

} // namespace Velto::Platform
