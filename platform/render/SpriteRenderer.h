#pragma once
// Shows a sprite in the world at its object's position, scaled by the object's scale. The
// sprite's pivot sits on the position. With no sprite set, a plain rectangle of `size` in
// the colour is drawn, which is all a tile or a marker needs.

#include "platform/core/Math.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Velto::Platform {

class SpriteRenderer final : public Renderable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color { Color::White() };
    Vec2 size; // world units; zero takes the sprite's own size
    bool flipX { false };
    bool flipY { false };

    // The world rectangle drawn this frame (before the camera), for hit areas and tests.
    Rect WorldBounds() const;

    void Draw(RenderContext& context) override;
    const char* TypeName() const override { return "SpriteRenderer"; }
};

} // namespace Velto::Platform
