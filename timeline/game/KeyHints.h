#pragma once
// Shows a keyboard player which key hits which target: each target's bound letter on its face,
// with a line under the targets, at the start of every song. They hold for HOLD_SECONDS, fade
// out over FADE_SECONDS and stay away until the next song starts, so they never sit under the
// notes of a whole song. One per "Game" scene; the labels it shows are objects of that scene.

#include "platform/engine/Component.h"

#include <vector>

namespace Velto::Platform {
class Label;
}

namespace Ovo {

class KeyHints final : public Velto::Platform::Component {
public:
    static constexpr double HOLD_SECONDS = 3;
    static constexpr double FADE_SECONDS = 1;

    std::vector<Velto::Platform::Label*> letters; // one per target, left to right; set by the scene
    Velto::Platform::Label* caption { nullptr };

    // How much of the hints shows that many seconds into a song: 1, then down to 0.
    static float Visibility(double songSeconds);

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "KeyHints"; }
};

} // namespace Ovo
