/*
 * Polls the frame's touches and ends the run's self-play at the first new one inside the hit area.
 */
#include "tilegame/play/ListenStopButton.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "tilegame/play/PelloraGamePlay.h"

namespace Velto::Pellora {

void ListenStopButton::Update()
{
    Platform::Camera* camera = uiCamera.Get();
    PelloraGamePlay* run = gameplay.Get();
    // Outside AutoPlay touches are ignored, so this cannot stop a run in another stage.
    if (!camera || !run || !hitArea || run->CurrentGameStage() != PelloraGamePlay::GameState::AutoPlay)
        return;
    for (const Platform::Touch& touch : GetEngine().GetInput().Touches())
        if (touch.phase == Platform::TouchPhase::Began && hitArea->WorldBounds().Contains(camera->ScreenToWorldPoint(touch.position).XY())) {
            run->StopAutoPlay();
            return;
        }
}

} // namespace Velto::Pellora
