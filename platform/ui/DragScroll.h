#pragma once
// Scrolls a short block of rows, all made once (the tile game's home lists its songs this way),
// up and down inside its object's clip rectangle: drag it, or turn the mouse wheel. A press on a
// row's button that starts to move scrolls instead. The content hangs from the top of the area; it never scrolls
// past its first row at the top nor its last at the bottom. Lives with its object.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"

namespace Velto::Platform {

class TableLayout;

class DragScroll final : public Component, public PointerHandler {
public:
    static constexpr float WHEEL_STEP = 120;

    Handle<TableLayout> content;
    // Where the content's top stands when not scrolled, in the area's units.
    float top { 0 };

    // The area, centred on the object, that shows the content and takes its drags.
    void SetViewport(Vec2 size);
    Vec2 Viewport() const { return viewport; }

    float Offset() const { return offset; }
    float MaxOffset();
    void SetOffset(float value);

    bool Scrolls() const override { return true; }
    void OnPointerDrag(const PointerEvent& event) override;
    void OnWheel(Vec2 notches) override;
    const char* TypeName() const override { return "DragScroll"; }

private:
    Vec2 viewport { 540, 480 };
    float offset { 0 };
};

} // namespace Velto::Platform
