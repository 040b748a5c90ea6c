#pragma once
// Slides a main screen in from the side of the screen the player came from, and out towards
// the side of the one they go to, as the menu's tabs order them (SceneManager::ShowTrigger and
// HideTrigger). Put on the object that moves: a screen's root, or the part of it that slides.
// With reduced motion the screen is simply there.

#include "platform/engine/Component.h"
#include "progression/Scenes.h"

namespace Velto::Pellora {

class ScreenSlide final : public Platform::Component {
public:
    static constexpr float DISTANCE = 120;
    static constexpr float IN_SECONDS = 0.25f;

    Scenes screen { Scenes::HomeUI };

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "ScreenSlide"; }

private:
    void SlideOut(Scenes target);

    int sceneChangeListener { 0 };
};

} // namespace Velto::Pellora
