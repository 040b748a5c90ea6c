#pragma once
// The lines of the game-over panel that tell how the song went: its accuracy (hits against
// the notes launched), its best combo and the bests kept for the song, read from the track
// player's last result whenever the panel is shown. Built under the panel's box by the "Game"
// scene and living with it; the labels are its own children.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class Label;
}

namespace Ovo {

class SongResultText final : public Velto::Platform::Component {
public:
    static constexpr float LINE_HEIGHT = 34;

    // Three lines centred at height `y` on `parent`, each at most `width` wide.
    static SongResultText& Create(Velto::Platform::GameObject& parent, float width, float y);

    void OnEnable() override;
    const char* TypeName() const override { return "SongResultText"; }

private:
    Velto::Platform::Label* accuracy { nullptr };
    Velto::Platform::Label* bestCombo { nullptr };
    Velto::Platform::Label* bests { nullptr };
};

} // namespace Ovo
