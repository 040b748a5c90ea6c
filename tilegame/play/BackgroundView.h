#pragma once
// The game screen's background: a vertical gradient drawn as soft bands that drifts to warmer
// colours as stars and crowns are won. Its animator's triggers ("Reset", "FirstStar",
// "FirstCrown", "SecondCrown", "ThirdCrown") each choose a palette. Part of the game screen.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

#include <vector>

namespace Velto::Platform {
class SpriteRenderer;
}

namespace Velto::Pellora {

class BackgroundView final : public Platform::Component {
public:
    static constexpr float BLEND_SECONDS = 1.2f;

    // The bands from the bottom of the screen up; children made with the background.
    std::vector<Platform::SpriteRenderer*> bands;

    // Blends to a palette over BLEND_SECONDS (at once with 0).
    void SetPalette(Platform::Color top, Platform::Color bottom, float seconds = BLEND_SECONDS);
    Platform::Color Top() const { return top; }

    void Update() override;
    const char* TypeName() const override { return "BackgroundView"; }

private:
    void Apply();

    Platform::Color top;
    Platform::Color bottom;
    Platform::Color fromTop;
    Platform::Color fromBottom;
    Platform::Color toTop;
    Platform::Color toBottom;
    float clock { -1 };
    float duration { 0 };
};

} // namespace Velto::Pellora
