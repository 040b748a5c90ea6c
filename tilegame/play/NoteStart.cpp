/*
 * Swaps the start tile between its loading look and its caption, and turns the first accepted
 * press into the start of the run.
 */
#include "tilegame/play/NoteStart.h"

#include "tilegame/play/PelloraGamePlay.h"

namespace Velto::Pellora {

void NoteStart::ShowLoading(bool value)
{
    loading = value;
    if (textStart)
        textStart->SetActive(!value);
    if (loadingAnimation)
        loadingAnimation->SetActive(value);
}

void NoteStart::Press(const TouchCover* touch)
{
    if (touch)
        touchCover = *touch;
    // A press during loading leaves isClickable set, so the tile still answers after
    // ShowLoading(false).
    if (!isClickable || loading)
        return;
    if (PelloraGamePlay* gameplay = Gameplay())
        gameplay->StartGame();
    isClickable = false;
    GetGameObject().SetActive(false);
}

} // namespace Velto::Pellora
