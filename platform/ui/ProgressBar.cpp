/*
 * Holds a value in 0..1 and copies it to the fill image on each change; animation steps go through
 * SetValue too. Without an image the value is still kept, and SetFill shows it later.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/tween/Tweening.h"

#include <cmath>

namespace Velto::Platform {

void ProgressBar::SetFill(Image* image)
{
    fill = Handle<Image>(image);
    if (image && image->fillMethod == FillMethod::None)
        image->fillMethod = FillMethod::Horizontal;
    Show();
}

void ProgressBar::SetValue(float newValue)
{
    value = std::isnan(newValue) ? 0.0f : Clamp01(newValue);
    Show();
}

Tween ProgressBar::AnimateTo(float target, float duration)
{
    // The earlier animation is stopped first, or both would write the value each frame. The new
    // one starts from wherever the bar stands now.
    animation.Kill();
    // Tied to the bar, so the callback never runs once the bar is gone.
    animation = Tweening::Float(value, Clamp01(target), duration, [this](float v) { SetValue(v); }).SetTarget(*this);
    return animation;
}

void ProgressBar::Show()
{
    if (Image* image = fill.Get())
        image->fillAmount = value;
}

} // namespace Velto::Platform
