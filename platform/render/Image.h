#pragma once
// A UI picture: a sprite or a plain colour filling a rectangle of `size` world units around
// its object's position (the pivot is a fraction of the rectangle from its lower left). A
// filled image shows only `fillAmount` of itself, cut from one side, the way progress bars
// and countdown rings are drawn. Images sit on a canvas camera (see Canvas.h) or in the world.
// In high contrast a box that the palette darkens to the page's black is outlined, so buttons,
// cards and pop-ups keep their edges.

#include "platform/core/Math.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Velto::Platform {

enum class FillMethod { None, Horizontal, Vertical };
// Where the filled part starts: the left or bottom edge, or the right or top edge.
enum class FillOrigin { Start, End };

class Image final : public Renderable {
public:
    std::shared_ptr<Sprite> sprite; // none: a plain rectangle in the colour
    Color color { Color::White() };
    Vec2 size { 100, 100 };
    Vec2 pivot { 0.5f, 0.5f };
    FillMethod fillMethod { FillMethod::None };
    FillOrigin fillOrigin { FillOrigin::Start };
    float fillAmount { 1 }; // 0..1; values outside are clamped
    // In high contrast, bordered even when dark as the page: a button's face (Button sets it).
    bool outlined { false };

    // The world rectangle of the whole image, before any fill, scaled by the object.
    Rect WorldBounds() const;

    void Draw(RenderContext& context) override;
    const char* TypeName() const override { return "Image"; }

private:
    void DrawBorder(RenderContext& context, Rect area) const;
};

} // namespace Velto::Platform
