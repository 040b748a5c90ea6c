#pragma once
// The look of the scene stack's loading indicator: a localized "loading" text over the shield
// and three dots lit one after the other. Made by the kit each time the indicator appears and
// destroyed with it.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <array>

namespace Velto::Platform {

class Label;

class LoadingIndicator final : public Component {
public:
    static constexpr float DOT_SECONDS = 0.3f; // how long each dot stays lit

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "LoadingIndicator"; }

private:
    std::array<Handle<Label>, 3> dots;
    float elapsed { 0 };
};

} // namespace Velto::Platform
