#pragma once
// Scrolls a list by itself, a ticker: every frame it moves on by scrollSpeed of the list's whole
// length per second, and starts again from the top after the end. A drag of the player's
// takes over while it lasts; it stands still while the decorations rest (Engine::DecorationsAtRest).

#include "platform/engine/Component.h"

namespace Velto::Platform {
class ScrollList;
}

class AutoScroll final : public Velto::Platform::Component {
public:
    Velto::Platform::ScrollList* scrollView { nullptr }; // a list on the same screen, which outlives this
    float scrollSpeed { 0.05f };

    void Update() override;
    const char* TypeName() const override { return "AutoScroll"; }
};
