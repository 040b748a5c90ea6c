/*
 * Moves a sprite's alpha toward one or zero frame by frame and disables the sprite once it is
 * dark, after which Update returns early.
 */
#include "tilegame/play/NoteTouchEffect.h"

#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace Velto::Pellora {

void NoteTouchEffect::SetShown(bool value)
{
    shown = value;
    if (value && spriteRenderer) {
        spriteRenderer->SetEnabled(true);
        spriteRenderer->color.a = 0;
    }
}

void NoteTouchEffect::Update()
{
    if (!spriteRenderer || !spriteRenderer->Enabled())
        return;
    float& alpha = spriteRenderer->color.a;
    // The fade is linear: a 0.03 s frame moves alpha by 0.03 / 0.15 = 0.2.
    const float step = GetEngine().GetTime().deltaTime / FADE_SECONDS;
    alpha = shown ? std::min(1.0f, alpha + step) : std::max(0.0f, alpha - step);
    if (!shown && alpha <= 0)
        spriteRenderer->SetEnabled(false);
}

} // namespace Velto::Pellora
