#pragma once
// Small components the menus' layouts put on buttons and labels: a button that opens a named
// pop-up and the button that opens the rating pop-up (the version label, shared with the hub, is
// platform/ui/VersionLabel.h). Each lives with its object.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/VersionLabel.h"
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

} // namespace Velto
