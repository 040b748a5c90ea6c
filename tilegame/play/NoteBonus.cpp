/*
 * Turns the first press on a diamond tile into its reward: the run handles the bonus, a gem flies
 * off and the tile dims, without the tap sound and point of an ordinary note.
 */
#include "tilegame/play/NoteBonus.h"

#include "platform/engine/Engine.h"
#include "tilegame/play/DiamondEffectController.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/RunServices.h"

namespace Velto::Pellora {

void NoteBonus::Press(const TouchCover* touch)
{
    if (!TakePress(touch))
        return;
    if (PelloraGamePlay* gameplay = Gameplay())
        gameplay->ProcessBonusTile(*this);
    // Starts the flight at the drawn gem, or at the tile's own corner if it has none.
    if (auto* effect = GetEngine().FindObjectOfType<DiamondEffectController>())
        effect->Play(objMove ? objMove->GetTransform().Position() : GetTransform().Position());
    if (objMove)
        objMove->SetActive(false);
    FadeFace(0.1f, 0.1f);
    RunServices::CountAchievement("pickDiamondInGame");
}

} // namespace Velto::Pellora
