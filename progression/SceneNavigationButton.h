#pragma once
// Makes the Button on its object open a screen: a click goes to `navigateTo` with the animated
// change. The online room first asks for the diamonds its entry costs. Lives with its button.

#include "platform/engine/Component.h"
#include "progression/Scenes.h"

namespace Velto::Pellora {

class SceneNavigationButton final : public Platform::Component {
public:
    Scenes navigateTo { Scenes::HomeUI };

    void Awake() override;
    void OnDestroy() override;
    void OnClick();
    const char* TypeName() const override { return "SceneNavigationButton"; }

private:
    int clickHandler { 0 };
};

} // namespace Velto::Pellora
