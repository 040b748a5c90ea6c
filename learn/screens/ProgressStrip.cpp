#include "learn/screens/ProgressStrip.h"

#include "learn/model/PracticeSession.h"
#include "learn/screens/LearnText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Velto::Learn {

using namespace Platform;

namespace {

// A press that moves less than this along the strip is a tap that seeks, not a loop.
constexpr float DRAG_UNITS = 12;

constexpr float FINGER_HEIGHT = 44; // the collider's least height

// Tenths of a second: a loop is told as finely as a drag can set it.
double Tenths(double seconds) { return std::round(seconds * 10) / 10; }

} // namespace

void ProgressStrip::Layout(Rect rect)
{
    area = rect;
    BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    if (!collider)
        collider = &GetGameObject().AddComponent<BoxCollider2D>();
    // The strip is thin; its collider is taller, so a finger finds it.
    collider->size = { rect.width, std::max(rect.height, FINGER_HEIGHT) };
    collider->offset = { rect.x + rect.width / 2, rect.y + rect.height / 2 };
}

double ProgressStrip::TimeAt(float worldX) const
{
    if (!session || area.width <= 0)
        return 0;
    return std::clamp((worldX - area.x) / area.width, 0.0f, 1.0f) * session->Song().length;
}

float ProgressStrip::XOf(double seconds) const
{
    const double length = session ? session->Song().length : 0;
    return area.x + (length > 0 ? static_cast<float>(std::clamp(seconds / length, 0.0, 1.0)) : 0) * area.width;
}

void ProgressStrip::Draw(RenderContext& context)
{
    if (!session)
        return;
    context.FillRect(area, Theme::PROGRESS_TRACK);
    const float now = XOf(std::max(0.0, session->Now()));
    context.FillRect({ area.x, area.y, now - area.x, area.height }, Theme::PROGRESS_FILL);
    const float markHeight = area.height * 0.5f;
    if (dragging) {
        const float from = std::min(dragFrom, dragTo), to = std::max(dragFrom, dragTo);
        context.FillRect({ from, area.y - markHeight, to - from, markHeight }, Theme::LEARN_LOOP);
    } else if (const auto mark = session->LoopMark()) {
        context.FillRect({ XOf(*mark) - 1.5f, area.y - markHeight, 3, area.height + markHeight }, Theme::LEARN_LOOP);
    } else if (const auto loop = session->Loop()) {
        const float from = XOf(loop->first), to = XOf(loop->second);
        context.FillRect({ from, area.y - markHeight, to - from, markHeight }, Theme::LEARN_LOOP);
        context.FillRect({ from - 1.5f, area.y - markHeight, 3, area.height + markHeight }, Theme::LEARN_LOOP);
        context.FillRect({ to - 1.5f, area.y - markHeight, 3, area.height + markHeight }, Theme::LEARN_LOOP);
    }
}

std::vector<TracedElement> ProgressStrip::TracedElements() const
{
    if (!session || area.width <= 0)
        return {};
    const double length = session->Song().length;
    const double now = std::clamp(session->Now(), 0.0, length);
    // The area a press lands in, the collider's, so a click at its centre seeks there.
    const float height = std::max(area.height, FINGER_HEIGHT);
    TracedElement strip { { area.x, area.y + area.height / 2 - height / 2, area.width, height }, {} };
    strip.fields["type"] = "progress";
    strip.fields["text"] = LearnText::Clock(now, length);
    strip.fields["position"] = static_cast<long>(std::floor(now));
    strip.fields["length"] = Tenths(length);
    // A loop, or its start marked while the song plays on to its end.
    if (const auto mark = session->LoopMark())
        strip.fields["loop"] = { Tenths(*mark), nullptr };
    else if (const auto loop = session->Loop())
        strip.fields["loop"] = { Tenths(loop->first), Tenths(loop->second) };
    else
        strip.fields["loop"] = nullptr;
    return { std::move(strip) };
}

void ProgressStrip::OnPointerDown(const PointerEvent& event)
{
    dragging = true;
    dragFrom = dragTo = std::clamp(event.world.x, area.x, area.x + area.width);
}

void ProgressStrip::OnPointerDrag(const PointerEvent& event) { dragTo = std::clamp(event.world.x, area.x, area.x + area.width); }

void ProgressStrip::OnPointerUp(const PointerEvent& event, bool)
{
    if (!dragging || !session)
        return;
    dragging = false;
    dragTo = std::clamp(event.world.x, area.x, area.x + area.width);
    if (std::abs(dragTo - dragFrom) < DRAG_UNITS)
        session->Seek(TimeAt(dragTo));
    else
        session->SetLoop(TimeAt(dragFrom), TimeAt(dragTo));
}

} // namespace Velto::Learn
