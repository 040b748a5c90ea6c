/*
 * Works a pose out from one number, the seconds elapsed. The play calls only set direction and the
 * playing flag; Update then moves elapsed up or down, and Apply turns it into a position, scale or
 * alpha. Since the pose hangs on elapsed alone, a play can turn round part way without a jump.
 * Update alone calls onFinished, so jumping or rewinding doesn't.
 */
#include "platform/ui/TweenPlayer.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RenderableAlpha.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace Velto::Platform {

float TweenPlayer::TotalDuration() const
{
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    // Zero loops count as one, as in Apply. Delay 0.5, duration 1 and 2 loops give 2.5.
    return delay + std::max(0.0f, duration) * std::max(loops, 1);
}

void TweenPlayer::PlayForward()
{
    // Elapsed is kept, so a play already at its end finishes again on the next Update.
    forward = true;
    playing = true;
}

void TweenPlayer::PlayReverse()
{
    forward = false;
    playing = true;
}

void TweenPlayer::Rewind()
{
    playing = false;
    elapsed = 0;
    Apply();
}

void TweenPlayer::JumpToEnd()
{
    playing = false;
    // An endless play has no end to jump to, so it stops in the pose it has reached.
    if (loops >= 0)
        elapsed = TotalDuration();
    Apply();
}

void TweenPlayer::Restart()
{
    elapsed = 0;
    PlayForward();
    Apply();
}

bool TweenPlayer::Moves() const { return property != TweenProperty::Alpha; }

void TweenPlayer::Update()
{
    if (!playing)
        return;
    const Time& time = GetEngine().GetTime();
    const double dt = clock == TweenClock::Scaled ? time.deltaTime : time.unscaledDeltaTime;
    const double total = TotalDuration();
    bool finished = false;
    if (Moves() && GetEngine().GetAccessibility().reducedMotion) {
        // Reduced motion: the move is a cut, made when it would have begun. An endless one
        // (a pulse) stays at its rest, still playing, should the choice change back.
        if (forward && elapsed + dt < delay) {
            elapsed += dt;
            return;
        }
        finished = !std::isinf(total);
        elapsed = finished && forward ? total : 0;
    } else if (forward) {
        // Capped so a long frame can't step past the resting point.
        elapsed = std::min(elapsed + dt, RestingPoint());
        if (elapsed >= total) {
            elapsed = total;
            finished = true;
        }
    } else {
        // Endless loops count back from wherever they have got to.
        elapsed = std::min(elapsed, std::isinf(total) ? elapsed : total) - dt;
        // The delay is run back too: with a delay of 0.5, onFinished comes half a second after the
        // pose is back at `from`.
        if (elapsed <= 0) {
            elapsed = 0;
            finished = true;
        }
    }
    Apply();
    if (!finished)
        return;
    // Cleared before the callback, so that onFinished may start another play.
    playing = false;
    if (onFinished) {
        try {
            onFinished();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception when the tween of '") + Name() + "' finished: " + e.what());
        }
    }
}

double TweenPlayer::RestingPoint() const
{
    // An endless decoration holds at the start of its next cycle, the pose it was designed to rest in.
    const double cycle = duration * (loopType == LoopType::Yoyo ? 2 : 1);
    if (loops >= 0 || cycle <= 0 || elapsed < delay || !GetEngine().DecorationsAtRest())
        return std::numeric_limits<double>::infinity();
    // Rounds up to a whole cycle: delay 0.5, cycle 2 and elapsed 3.1 give 4.5. On a boundary it
    // gives elapsed itself, which holds the play there.
    return delay + std::ceil((elapsed - delay) / cycle) * cycle;
}

void TweenPlayer::Apply()
{
    const double local = std::max(0.0, elapsed - delay);
    float fraction = 1;
    if (duration > 0) {
        int loop = static_cast<int>(std::floor(local / duration));
        fraction = static_cast<float>(local / duration - loop);
        // At the exact end the division opens a loop too many: duration 0.5, 2 loops and local 1
        // give loop 2, fraction 0. It becomes loop 1, fraction 1, which a yoyo flips to 0, ending
        // at `from`.
        if (loops >= 0 && loop >= std::max(loops, 1)) {
            loop = std::max(loops, 1) - 1;
            fraction = 1;
        }
        if (loopType == LoopType::Yoyo && loop % 2 == 1)
            fraction = 1 - fraction;
    }
    const float eased = EaseValue(ease, fraction);
    const Vec3 value = from + (to - from) * eased;
    Transform& transform = GetTransform();
    switch (property) {
    case TweenProperty::LocalPosition: transform.SetLocalPosition(value); break;
    case TweenProperty::Scale: transform.SetLocalScale(value); break;
    case TweenProperty::Alpha:
        if (Panel* panel = GetGameObject().GetComponent<Panel>()) {
            panel->alpha = Clamp01(value.x);
        } else {
            for (const auto& component : GetGameObject().Components())
                if (auto* renderable = dynamic_cast<Renderable*>(component.get()))
                    SetAlphaOf(*renderable, Clamp01(value.x));
        }
        break;
    }
}

} // namespace Velto::Platform
