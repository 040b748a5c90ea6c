/*
 * Fades the dots in a sine wave from one running clock.
 */
#include "tilegame/play/LoadingDots.h"

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

namespace Velto::Pellora {

void LoadingDots::Update()
{
    // Alpha spans 0.35 to 1; each dot trails its predecessor by 0.9 radians, 0.15 seconds.
    clock += GetEngine().GetTime().deltaTime;
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i])
            dots[i]->color.a = 0.35f + 0.65f * (0.5f + 0.5f * std::sin(clock * 6.0f - static_cast<float>(i) * 0.9f));
}

} // namespace Velto::Pellora
