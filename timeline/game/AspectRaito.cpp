/*
 * Measures the screen, scans the filters once for the smallest aspect difference, then gives the
 * winner's size to a camera on the same object and logs the choice.
 */
#include "timeline/game/AspectRaito.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "timeline/framework/StringExtensions.h"

#include <cmath>
#include <optional>

std::string AspectFilter::ToString() const { return Ovo::String::format("Width: {0}, Height: {1}, Aspect: {2}", width, height, Aspect()); }

AspectFilter AspectRaito::Choose(const std::vector<AspectFilter>& filters, float screenAspect)
{
    std::optional<AspectFilter> chosen;
    for (const AspectFilter& filter : filters) {
        // The first filter stands in until one with a real aspect is chosen.
        if (!chosen || chosen->Aspect() == 0) {
            chosen = filter;
            continue;
        }
        // The strict comparison keeps the earlier filter on a tie: for a screen of 1.5, aspects
        // 1.0 and 2.0 both differ by 0.5, so the first stays.
        if (std::abs(filter.Aspect() - screenAspect) < std::abs(chosen->Aspect() - screenAspect))
            chosen = filter;
    }
    return chosen.value_or(AspectFilter {});
}

void AspectRaito::ChooseSize()
{
    const Velto::Platform::Vec2 screen = GetEngine().ScreenSize();
    // A screen of zero height counts as aspect 0, which avoids the division.
    const AspectFilter chosen = Choose(filters, screen.y == 0 ? 0 : screen.x / screen.y);
    if (auto* camera = GetGameObject().GetComponent<Velto::Platform::Camera>())
        camera->orthographicSize = chosen.orthoSize;
    Velto::Platform::Log::Info(chosen.ToString());
}
