/*
 * Blends a two-colour gradient over time and paints it onto the bands. SetPalette applies a
 * palette at once or records the two ends of a blend, which Update then advances each frame; both
 * paint through Apply. A negative clock means no blend is running.
 */
#include "tilegame/play/BackgroundView.h"

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace Velto::Pellora {

namespace {

Platform::Color Mix(Platform::Color a, Platform::Color b, float t)
{
    return { Platform::Lerp(a.r, b.r, t), Platform::Lerp(a.g, b.g, t), Platform::Lerp(a.b, b.b, t), Platform::Lerp(a.a, b.a, t) };
}

} // namespace

void BackgroundView::SetPalette(Platform::Color newTop, Platform::Color newBottom, float seconds)
{
    if (seconds <= 0) {
        top = toTop = newTop;
        bottom = toBottom = newBottom;
        clock = -1;
        Apply();
        return;
    }
    // Starting from the colours shown now lets a new palette interrupt a running blend without a
    // jump.
    fromTop = top;
    fromBottom = bottom;
    toTop = newTop;
    toBottom = newBottom;
    duration = seconds;
    clock = 0;
}

void BackgroundView::Update()
{
    if (clock < 0)
        return;
    clock += GetEngine().GetTime().deltaTime;
    const float t = clock >= duration ? 1.0f : clock / duration;
    // Smoothstep, level at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625.
    const float eased = t * t * (3 - 2 * t);
    top = Mix(fromTop, toTop, eased);
    bottom = Mix(fromBottom, toBottom, eased);
    if (t >= 1)
        clock = -1;
    Apply();
}

void BackgroundView::Apply()
{
    const std::size_t count = bands.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Five bands get 0, 0.25, 0.5, 0.75 and 1; a lone band takes the bottom colour instead of
        // dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        bands[i]->color = Mix(bottom, top, t);
    }
}

} // namespace Velto::Pellora
