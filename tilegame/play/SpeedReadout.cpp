/*
 * Turns the run's current speed into tiles per second once a frame, after the regular updates, and
 * rewrites the label when the rounded tenths change.
 */
#include "tilegame/play/SpeedReadout.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <cmath>
#include <string>

namespace Velto::Pellora {

void SpeedReadout::LateUpdate()
{
    const PelloraGamePlay* run = gameplay.Get();
    Platform::Label* label = GetGameObject().GetComponent<Platform::Label>();
    if (!run || !label || run->tileLengthInUnit <= 0)
        return;
    // A speed of 640 with tiles 200 long gives 32 tenths, shown as "3.2 /s".
    const int tenths = static_cast<int>(std::lround(10 * run->GetCurrentSpeed() / run->tileLengthInUnit));
    if (tenths == shownTenths)
        return;
    shownTenths = tenths;
    label->text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " /s";
}

} // namespace Velto::Pellora
