#include "timeline/game/AutoScroll.h"

#include "platform/engine/Engine.h"
#include "platform/ui/ScrollList.h"
#include "timeline/game/TimelineLook.h"

#include <cmath>

void AutoScroll::Update()
{
    // A decoration: it holds where it is once the player has left the screen alone.
    if (!scrollView || scrollView->Dragging() || Ovo::TimelineLook::ReducedMotion(GetEngine()) || GetEngine().DecorationsAtRest())
        return;
    const float length = scrollView->MaxScrollOffset();
    if (length <= 0)
        return;
    if (holdSeconds > 0) {
        held += GetEngine().GetTime().deltaTime;
        if (held >= holdSeconds)
            StepRow();
        else // nothing moves while a row is held: a resting host still wakes for the next step
            GetEngine().WakeAt(GetEngine().GetTime().realtimeSinceStartup + (holdSeconds - held));
        return;
    }
    float next = scrollView->ScrollOffset() + scrollSpeed * length * GetEngine().GetTime().deltaTime;
    if (next > length)
        next = 0;
    scrollView->SetScrollOffset(next);
}

void AutoScroll::StepRow()
{
    held = -glideSeconds; // the next row's hold starts once it has glided in
    const float pitch = scrollView->rowHeight + scrollView->spacing;
    int at = static_cast<int>(std::lround((scrollView->ScrollOffset() - scrollView->paddingTop) / pitch));
    // The twin of a row in the first round shows the same: moving to it is not seen.
    if (roundRows > 0 && at >= roundRows) {
        at -= roundRows;
        scrollView->ScrollToIndex(at);
    }
    if (static_cast<float>(at + 1) * pitch > scrollView->MaxScrollOffset() + 0.5f)
        scrollView->ScrollToIndex(0);
    else
        scrollView->ScrollToIndex(at + 1, glideSeconds);
}
