#include "timeline/game/AutoScroll.h"

#include "platform/engine/Engine.h"
#include "platform/ui/ScrollList.h"
#include "timeline/game/TimelineLook.h"

void AutoScroll::Update()
{
    // A decoration: it holds where it is once the player has left the screen alone.
    if (!scrollView || scrollView->Dragging() || Ovo::TimelineLook::ReducedMotion(GetEngine()) || GetEngine().DecorationsAtRest())
        return;
    const float length = scrollView->MaxScrollOffset();
    if (length <= 0)
        return;
    float next = scrollView->ScrollOffset() + scrollSpeed * length * GetEngine().GetTime().deltaTime;
    if (next > length)
        next = 0;
    scrollView->SetScrollOffset(next);
}
