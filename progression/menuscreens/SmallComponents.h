#pragma once
// Small components the menus' layouts put on buttons and labels: a button that opens a named
// pop-up, the button that opens the rating pop-up, and the label that shows the game's version.
// Each lives with its object.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "progression/Scenes.h"

namespace Velto::Platform {
class Label;
}

namespace Velto::Pellora {

class PopupButton final : public Platform::Component {
public:
    Scenes popupScene { Scenes::MessageBoxPopup };
    void OpenSpecifiedPopup();
    const char* TypeName() const override { return "PopupButton"; }
};

} // namespace Velto::Pellora

namespace Velto {

class RateButton final : public Platform::Component {
public:
    void OpenExternalRatingUI();
    const char* TypeName() const override { return "RateButton"; }
};

class VersionLabel final : public Platform::Component {
public:
    // The version of this build, set by the build itself.
    static const char* ApplicationVersion();

    Platform::Handle<Platform::Label> lbVersion;
    void Start() override;
    const char* TypeName() const override { return "VersionLabel"; }
};

} // namespace Velto
