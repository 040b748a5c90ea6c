/*
 * Fades the judgement word's label to alpha 0, looking the label up on first use and keeping the
 * pointer afterwards.
 */
#include "timeline/game/NoteComboCallback.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"

using namespace Velto::Platform;

Label* NoteComboCallback::displayer()
{
    if (!_displayer)
        _displayer = GetGameObject().GetComponent<Label>();
    return _displayer;
}

void NoteComboCallback::Fade() { Tweening::Fade(*displayer(), 0, FADE_SECONDS); }
