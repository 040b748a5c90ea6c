/*
 * Each frame adds scrollSpeed times the largest offset times the frame time, so 0.05 crosses a
 * list in 20 seconds, whatever its length. Reduced motion stops it.
 */
#include "timeline/game/AutoScroll.h"

#include "platform/engine/Engine.h"
#include "platform/ui/ScrollList.h"
#include "timeline/game/TimelineLook.h"

void AutoScroll::Update()
{
    if (!scrollView || scrollView->Dragging() || Ovo::TimelineLook::ReducedMotion(GetEngine()))
        return;
    const float length = scrollView->MaxScrollOffset();
    if (length <= 0)
        return;
    float next = scrollView->ScrollOffset() + scrollSpeed * length * GetEngine().GetTime().deltaTime;
    if (next > length)
        next = 0;
    scrollView->SetScrollOffset(next);
}
