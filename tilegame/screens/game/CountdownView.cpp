/*
 * Runs the number and the bar from one tween sequence on the unscaled clock, so they keep together
 * and a single kill ends both. DoCountdown replaces the sequence, and StopCountdown clears it
 * without the completion call.
 */
#include "tilegame/screens/game/CountdownView.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"

#include <cmath>
#include <cstdio>

namespace Velto::Pellora {

std::string CountdownView::FormatSeconds(float seconds)
{
    // The label shows whole steps; float arithmetic must not make 1.0 read "0.9999999".
    const float rounded = std::round(seconds * 1000.0f) / 1000.0f;
    char text[32];
    // %g drops trailing zeros, giving "8" and "7.5". A tiny negative remainder rounds to -0, which
    // would print as "-0", so any zero is replaced by a plain one.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(rounded == 0 ? 0.0f : rounded));
    return text;
}

void CountdownView::DoCountdown(float duration, float timePerStep, std::function<void()> OnComplete)
{
    // Without this an earlier sequence would go on lowering currentCountdown alongside the new
    // one.
    StopCountdown();
    currentCountdown = duration;
    GetGameObject().SetActive(true);
    if (Platform::Label* label = lbCountdown.Get())
        label->text = FormatSeconds(duration);
    if (Platform::Image* sprite = spriteCountdown.Get())
        sprite->fillAmount = 0;

    tween = Platform::Tweening::NewSequence();
    if (Platform::Image* sprite = spriteCountdown.Get())
        tween.Insert(0, Platform::Tweening::FillTo(*sprite, 1, duration).SetEase(Platform::Ease::Linear));
    // 8 seconds in steps of 1 give callbacks at 1 to 8. A step of 0 or less gives none, which
    // avoids the division and leaves only the bar moving.
    const int steps = timePerStep > 0 ? static_cast<int>(std::ceil(duration / timePerStep)) : 0;
    const Platform::Handle<CountdownView> self(this);
    for (int step = 1; step <= steps; ++step)
        tween.InsertCallback(static_cast<float>(step) * timePerStep, [self, timePerStep] {
            CountdownView* view = self.Get();
            if (!view)
                return;
            view->currentCountdown -= timePerStep;
            if (Platform::Label* label = view->lbCountdown.Get())
                label->text = FormatSeconds(view->currentCountdown);
        });
    tween.SetTarget(*this).SetClock(Platform::TweenClock::Unscaled).OnComplete(std::move(OnComplete));
}

void CountdownView::StopCountdown()
{
    tween.Kill();
    tween = {};
}

} // namespace Velto::Pellora
