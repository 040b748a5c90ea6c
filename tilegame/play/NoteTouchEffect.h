#pragma once
// One hold glow: the light under a finger that holds a long note. It fades in when shown and
// out when hidden. Owned by the note controller's glow manager,
// reused from hold to hold.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class SpriteRenderer;
}

namespace Velto::Pellora {

class NoteTouchEffect final : public Platform::Component {
public:
    static constexpr float FADE_SECONDS = 0.15f;

    Platform::SpriteRenderer* spriteRenderer { nullptr };

    // The sprite comes on as the glow shows and goes off once it has faded out.
    void SetShown(bool shown);
    bool IsShown() const { return shown; }

    void Update() override;
    const char* TypeName() const override { return "NoteTouchEffect"; }

private:
    bool shown { false };
};

} // namespace Velto::Pellora
