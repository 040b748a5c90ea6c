/*
 * Waits two seconds in a routine begun at Start, then destroys the whole object, not just this
 * component.
 */
#include "tilegame/play/NoteDie.h"

#include "platform/engine/Engine.h"

namespace Velto::Pellora {

void NoteDie::Start() { StartRoutine(RemoveLater()); }

Platform::Routine NoteDie::RemoveLater()
{
    co_await Platform::WaitForSeconds { LIFETIME_SECONDS };
    GetEngine().Destroy(GetGameObject());
}

} // namespace Velto::Pellora
