#pragma once
// Scrolls a list by itself, a ticker. Left to itself it moves on by scrollSpeed of the list's
// whole length per second and starts again from the top after the end; given holdSeconds it
// steps instead, row by row: each row shows whole for holdSeconds, then the list glides to the
// next over glideSeconds. A list that holds its rows twice round (roundRows in each round) runs
// on past its last row without a jump back to the top that a player would see. A drag of the
// player's takes over while it lasts; it stands still while the decorations rest
// (Engine::DecorationsAtRest) and with reduced motion.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class ScrollList;
}

class AutoScroll final : public Velto::Platform::Component {
public:
    Velto::Platform::ScrollList* scrollView { nullptr }; // a list on the same screen, which outlives this
    float scrollSpeed { 0.05f };
    float holdSeconds { 0 }; // 0 scrolls smoothly, at scrollSpeed
    float glideSeconds { 0.4f };
    int roundRows { 0 }; // 0 for a list that starts again from the top after its last row

    void Update() override;
    const char* TypeName() const override { return "AutoScroll"; }

private:
    void StepRow();

    float held { 0 }; // seconds the row shown has been held
};
