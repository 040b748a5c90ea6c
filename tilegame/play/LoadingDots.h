#pragma once
// Three dots that pulse one after another while the start tile waits for the run to get
// ready. Lives on the start tile.

#include "platform/engine/Component.h"

#include <array>

namespace Velto::Platform {
class SpriteRenderer;
}

namespace Velto::Pellora {

class LoadingDots final : public Platform::Component {
public:
    std::array<Platform::SpriteRenderer*, 3> dots {};

    void Update() override;
    const char* TypeName() const override { return "LoadingDots"; }

private:
    float clock { 0 };
};

} // namespace Velto::Pellora
