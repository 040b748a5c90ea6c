#include "platform/ui/DragScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/ClipRect.h"
#include "platform/ui/TableLayout.h"

#include <algorithm>

namespace Velto::Platform {

void DragScroll::SetViewport(Vec2 size)
{
    viewport = size;
    // The area takes the presses between and around the rows; the rows, made after it, lie on
    // top and take their own, which the ui hands here once they move.
    GameObject& area = GetGameObject();
    BoxCollider2D* collider = area.GetComponent<BoxCollider2D>();
    if (!collider)
        collider = &area.AddComponent<BoxCollider2D>();
    collider->size = viewport;
    ClipRect* clip = area.GetComponent<ClipRect>();
    if (!clip)
        clip = &area.AddComponent<ClipRect>();
    clip->size = viewport;
}

float DragScroll::MaxOffset()
{
    TableLayout* table = content.Get();
    const float height = table ? table->ContentSize().y : 0;
    // Scrolled the most, the content's bottom meets the area's bottom edge.
    return std::max(0.0f, height - viewport.y / 2 - top);
}

void DragScroll::SetOffset(float value)
{
    offset = std::clamp(value, 0.0f, MaxOffset());
    if (TableLayout* table = content.Get())
        table->GetTransform().SetLocalPosition({ 0, top + offset, 0 });
}

void DragScroll::OnPointerDrag(const PointerEvent& event) { SetOffset(offset + event.worldDelta.y); }

void DragScroll::OnWheel(Vec2 notches) { SetOffset(offset - notches.y * WHEEL_STEP); }

} // namespace Velto::Platform
