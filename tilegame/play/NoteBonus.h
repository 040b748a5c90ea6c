#pragma once
// A diamond tile riding beside an ordinary tile in the same row. Tapping it gives the player a
// diamond and sends a diamond flying to the counter; it gives no score and is no tapped tile.
// Made new for each placement (diamonds are rare) and destroyed at the next reset.

#include "tilegame/model/Enums.h"
#include "tilegame/play/NoteSimple.h"

namespace Velto::Pellora {

class NoteBonus final : public NoteSimple {
public:
    BonusType bonusType { BonusType::Diamond };
    // The gem drawn on the tile; it is what seems to fly off when the tile is tapped.
    Platform::GameObject* objMove { nullptr };

    void Press(const TouchCover* touch) override;
    const char* TypeName() const override { return "NoteBonus"; }
};

} // namespace Velto::Pellora
