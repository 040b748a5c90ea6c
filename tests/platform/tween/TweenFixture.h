#pragma once
// The engine fixture for tween tests, stepping frames of 1/64 s: a binary fraction, so the
// clock's sums are exact and a tween of 1 s ends on frame 64, not "about" then.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace Velto::Testing {

// Stands in for a sprite or an image: the fields the colour and fill tweens look for.
class Swatch : public Platform::Component {
public:
    Platform::Color color { 0.2f, 0.4f, 0.6f, 1.0f };
    float fillAmount { 0 };
};

class TweenTest : public EngineTest {
protected:
    static constexpr double TICK = 1.0 / 64.0;

    void Tick(int frames = 1) { Step(frames, TICK); }
    Platform::GameObject& Make(const char* name = "object") { return engine->CreateObject(name); }
    Swatch& MakeSwatch() { return Make("swatch").AddComponent<Swatch>(); }
};

} // namespace Velto::Testing
