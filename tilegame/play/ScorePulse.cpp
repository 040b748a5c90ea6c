/*
 * Drives the score's swell: half a sine wave takes the scale from 1 to 1.18 at 0.09 seconds and
 * back.
 */
#include "tilegame/play/ScorePulse.h"

#include "platform/engine/Engine.h"

#include <cmath>

namespace Velto::Pellora {

void ScorePulse::Update()
{
    if (clock < 0)
        return;
    clock += GetEngine().GetTime().deltaTime;
    float size = 1.0f;
    if (clock >= DURATION || GetEngine().GetAccessibility().reducedMotion)
        clock = -1;
    else
        size += GROWTH * std::sin(clock / DURATION * 3.14159265f);
    // The ending frame writes exactly 1, so no swell is left over.
    GetTransform().SetLocalScale({ size, size, 1 });
}

} // namespace Velto::Pellora
