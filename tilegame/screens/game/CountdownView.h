#pragma once
// The countdown of the continue pop-up: a number counting the seconds left and a bar that fills
// as they run out, ending with a completion call. Part of the pop-up's layout, living with it.
// It counts real seconds, so a stopped game clock does not stop it.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace Velto::Platform {
class Image;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

class CountdownView final : public Platform::Component {
public:
    Platform::Handle<Platform::Label> lbCountdown;
    Platform::Handle<Platform::Image> spriteCountdown; // its fill amount is the elapsed part
    float currentCountdown { 0 };
    Platform::Sequence tween; // the running countdown, or none

    // Counts `duration` down in steps of `timePerStep`, then calls OnComplete once. A countdown
    // already running is stopped first, without its completion call.
    void DoCountdown(float duration, float timePerStep, std::function<void()> OnComplete);
    void StopCountdown();
    bool IsCounting() const { return tween.IsActive(); }

    // "8" for whole seconds, "7.5" otherwise.
    static std::string FormatSeconds(float seconds);

    void OnDestroy() override { StopCountdown(); }
    const char* TypeName() const override { return "CountdownView"; }
};

} // namespace Velto::Pellora
