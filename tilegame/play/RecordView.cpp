/*
 * Lights a number of marks and fades them together through one shared alpha. The fade calls set a
 * target and a speed, Update moves alpha there frame by frame, and ApplyAlpha copies the result to
 * the labels.
 */
#include "tilegame/play/RecordView.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

void RecordView::ShowRecord(int count)
{
    lit = std::clamp(count, 0, static_cast<int>(items.size()));
    ApplyAlpha();
}

void RecordView::FadeIn(float seconds, int count)
{
    ShowRecord(count);
    fadeTarget = 1;
    // From alpha 0.25 over 0.5 seconds the speed is 1.5 per second. The small floor keeps it above
    // zero when alpha is already at the target, since zero means still.
    fadeSpeed = seconds > 0 ? std::max(std::abs(1 - alpha) / seconds, 1e-6f) : 0;
    if (seconds <= 0)
        alpha = 1;
    ApplyAlpha();
}

void RecordView::FadeOut(float seconds)
{
    fadeTarget = 0;
    fadeSpeed = seconds > 0 ? std::max(alpha / seconds, 1e-6f) : 0;
    if (seconds <= 0)
        alpha = 0;
    ApplyAlpha();
}

void RecordView::HideImmediately()
{
    alpha = fadeTarget = 0;
    fadeSpeed = 0;
    ApplyAlpha();
}

void RecordView::Update()
{
    if (fadeSpeed <= 0)
        return;
    const float step = fadeSpeed * GetEngine().GetTime().deltaTime;
    // Clamping lands exactly on the target, so the equality test below can end the fade.
    alpha = alpha < fadeTarget ? std::min(alpha + step, fadeTarget) : std::max(alpha - step, fadeTarget);
    if (alpha == fadeTarget)
        fadeSpeed = 0;
    ApplyAlpha();
}

void RecordView::ApplyAlpha()
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        Platform::Label* mark = items[i];
        mark->SetEnabled(alpha > 0 && static_cast<int>(i) < lit);
        Platform::Color color = Platform::Theme::STAR_ON;
        color.a *= alpha;
        mark->color = color;
    }
}

} // namespace Velto::Pellora
