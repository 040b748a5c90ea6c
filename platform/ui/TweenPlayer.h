#pragma once
// A tween set up on a widget ahead of time and played forwards or backwards when asked: a menu
// bar that slides in and out, a send button that fades in and out, content that rises into
// view. Playing backwards from part way runs back along the same curve, so a bar that is
// sent away while still arriving turns round where it is. Unlike the fire-and-forget tweens of
// Tweening it keeps its set-up between plays; it advances in its own Update and lives with
// its object.
//
// The animated property is the object's local position, its scale, or its alpha: that of its
// Panel's group when it has one, else that of its pictures and labels. With reduced motion
// chosen (Accessibility) a move or a scale cuts to where it ends instead; fades still play. An
// endless one is a decoration: it holds at the start of a cycle while Engine::DecorationsAtRest.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Velto::Platform {

enum class TweenProperty { LocalPosition, Scale, Alpha };

class TweenPlayer final : public Component {
public:
    TweenProperty property { TweenProperty::LocalPosition };
    Vec3 from; // for Alpha only x counts
    Vec3 to;
    float duration { 0.3f };
    float delay { 0 };
    Ease ease { Ease::OutQuad };
    int loops { 1 }; // -1 plays forwards for ever
    LoopType loopType { LoopType::Restart };
    TweenClock clock { TweenClock::Scaled };
    // Called when a play, forwards or backwards, reaches its end.
    std::function<void()> onFinished;

    // Goes on from where it stands, towards the end or towards the start.
    void PlayForward();
    void PlayReverse();
    // Back to the start (or on to the end) at once, stopped.
    void Rewind();
    void JumpToEnd();
    // From the start again, forwards.
    void Restart();
    void Stop() { playing = false; }

    bool IsPlaying() const { return playing; }
    bool PlayingForward() const { return forward; }
    // The whole play, delay and loops included; infinite for endless loops.
    float TotalDuration() const;
    // Seconds into the play.
    float Elapsed() const { return static_cast<float>(elapsed); }

    void Update() override;
    const char* TypeName() const override { return "TweenPlayer"; }

private:
    bool Moves() const;
    // Where an endless play holds while the decorations rest; infinity while it may go on.
    double RestingPoint() const;
    void Apply();

    double elapsed { 0 };
    bool playing { false };
    bool forward { true };
};

} // namespace Velto::Platform
