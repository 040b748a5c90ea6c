/*
 * Makes its object's image opaque on enabling and, on Show, gives it a picture picked at random
 * from the configuration; both reach the image through _Render, which looks again while none is
 * found.
 */
#include "timeline/game/TimelineTransition.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/TimelineLook.h"

#include <random>

using namespace Velto::Platform;

Image* TimelineTransition::_Render()
{
    if (!render)
        render = GetGameObject().GetComponent<Image>();
    return render;
}

void TimelineTransition::OnEnable()
{
    // The note it belongs to restores the marker's own colour; here it is only made opaque.
    if (Image* picture = _Render())
        picture->color.a = 1;
}

void TimelineTransition::Show()
{
    const GameConfig* config = GameConfig::instance();
    Image* picture = _Render();
    if (!config || !picture || config->timelineTransition.notes.empty())
        return;
    const auto& pictures = config->timelineTransition.notes;
    // Both bounds are inclusive: three pictures give 0 to 2. The empty check above keeps size() -
    // 1 from wrapping.
    std::uniform_int_distribution<std::size_t> pick(0, pictures.size() - 1);
    picture->sprite = Ovo::TimelineLook::LoadSprite(GetEngine(), pictures[pick(GetEngine().Random())]);
}
