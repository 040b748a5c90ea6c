#pragma once
// The red marker a wrong tap leaves in the tapped place of the tapped row. Made by the note
// controller when a run is lost that way; it removes itself after a while.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class SpriteRenderer;
}

namespace Velto::Pellora {

class NoteDie final : public Platform::Component {
public:
    static constexpr float LIFETIME_SECONDS = 2.0f;

    Platform::SpriteRenderer* sprite { nullptr };

    void Start() override;
    const char* TypeName() const override { return "NoteDie"; }

private:
    Platform::Routine RemoveLater();
};

} // namespace Velto::Pellora
