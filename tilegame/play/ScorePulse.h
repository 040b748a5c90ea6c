#pragma once
// The little swell of the score each time it changes. It lives on the score label's object in
// the game screen and scales that object for a moment; playing it again restarts it. With
// reduced motion chosen the score changes without it.

#include "platform/engine/Component.h"

namespace Velto::Pellora {

class ScorePulse final : public Platform::Component {
public:
    static constexpr float DURATION = 0.18f;
    static constexpr float GROWTH = 0.18f;

    void Play() { clock = 0; }
    bool IsPlaying() const { return clock >= 0; }

    void Update() override;
    const char* TypeName() const override { return "ScorePulse"; }

private:
    float clock { -1 }; // seconds into the pulse; negative while still
};

} // namespace Velto::Pellora
