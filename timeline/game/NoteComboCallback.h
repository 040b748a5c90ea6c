#pragma once
// The judgement word of the song screen ("Perfect", "Good", "Miss", in the player's language).
// Its "Show" animation pops it up and, at its end, calls Fade. Lives with the "Game" scene.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class Label;
}

class NoteComboCallback final : public Velto::Platform::Component {
public:
    static constexpr float FADE_SECONDS = 0.35f;

    Velto::Platform::Label* displayer();
    void Fade();

    const char* TypeName() const override { return "NoteComboCallback"; }

private:
    Velto::Platform::Label* _displayer { nullptr };
};
