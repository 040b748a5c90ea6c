#pragma once
// Small scene builders shared by the drawing tests: a camera whose world unit is one pixel
// of the screen, and plain coloured boxes.

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace Velto::Testing {

inline Platform::Camera& PixelCamera(Platform::Engine& engine, Platform::Color background = Platform::Color::Black())
{
    Platform::GameObject& object = engine.CreateObject("camera");
    Platform::Camera& camera = object.AddComponent<Platform::Camera>();
    camera.orthographicSize = engine.ScreenSize().y / 2;
    camera.backgroundColor = background;
    return camera;
}

inline Platform::SpriteRenderer& Box(Platform::Engine& engine, Platform::Vec2 centre, Platform::Vec2 size, Platform::Color color,
    int sortingOrder = 0, int layer = 0)
{
    Platform::GameObject& object = engine.CreateObject("box");
    object.SetLayer(layer);
    object.GetTransform().SetPosition(centre);
    Platform::SpriteRenderer& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = Platform::SpriteLibrary::Of(engine).Solid();
    renderer.size = size;
    renderer.color = color;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

inline Platform::Rgba ToRgba(Platform::Color c)
{
    auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
    return { channel(c.r), channel(c.g), channel(c.b), 255 };
}

// Pixels in the rectangle [x0, x1) x [y0, y1) (screen coordinates) that differ from the colour.
inline int CountDiffering(const Platform::PixelBuffer& frame, int x0, int y0, int x1, int y1, Platform::Rgba colour)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Platform::Rgba p = frame.At(x, y);
            if (p.r != colour.r || p.g != colour.g || p.b != colour.b)
                ++count;
        }
    return count;
}

} // namespace Velto::Testing
