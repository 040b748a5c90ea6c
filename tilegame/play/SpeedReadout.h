#pragma once
// Shows the run's speed in tiles a second ("3.2 /s") in its object's Label, in the side panel of
// a landscape game screen. It writes the text only when the shown figure changes. Lives with the
// game screen.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Velto::Pellora {

class PelloraGamePlay;

class SpeedReadout final : public Platform::Component {
public:
    Platform::Handle<PelloraGamePlay> gameplay;

    void LateUpdate() override;
    const char* TypeName() const override { return "SpeedReadout"; }

private:
    int shownTenths { -1 };
};

} // namespace Velto::Pellora
