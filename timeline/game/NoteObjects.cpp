#include "timeline/game/NoteObjects.h"

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/NoteEffect.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/game/PoolStandIn.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimelineTransition.h"

#include <cmath>

namespace Ovo::NoteObjects {

using namespace Velto::Platform;

namespace {

// Notes are drawn over the lanes and targets, effects over the notes.
constexpr int NOTE_ORDER = 20;
constexpr int EFFECT_ORDER = 30;

} // namespace

float TravelScale()
{
    const GameConfig* config = GameConfig::instance();
    const float reach = config ? std::abs(config->noteTransition.initOffset) : 0;
    return reach > LANE_LENGTH ? LANE_LENGTH / reach : 1.0f;
}

GameObject& MakeNote(Engine& engine)
{
    const float size = NOTE_SIZE / TravelScale();
    GameObject& object = engine.CreateObject("NoteTransition");
    object.SetLayer(UI_LAYER);
    Image& face = object.AddComponent<Image>();
    face.sprite = TimelineLook::LoadSprite(engine, "shape:ring");
    face.size = { size, size };
    face.color = TimelineLook::NOTE;
    face.sortingOrder = NOTE_ORDER;
    GameObject& markerObject = engine.CreateObject("Marker", &object);
    markerObject.SetLayer(UI_LAYER);
    Image& marker = markerObject.AddComponent<Image>();
    marker.sprite = TimelineLook::LoadSprite(engine, "shape:disc");
    marker.size = { size * 0.45f, size * 0.45f };
    marker.color = TimelineLook::NOTE_MARKER;
    marker.sortingOrder = NOTE_ORDER + 1;
    TimelineTransition& markerComponent = markerObject.AddComponent<TimelineTransition>();
    NoteTransition& note = object.AddComponent<NoteTransition>();
    note.images = { &face, &marker };
    note.timelineTransition = &markerComponent;
    note.RememberColors();
    return object;
}

GameObject& MakeEffect(Engine& engine)
{
    GameObject& object = engine.CreateObject("NoteEffect");
    object.SetLayer(UI_LAYER);
    Image& picture = object.AddComponent<Image>();
    picture.sprite = TimelineLook::LoadSprite(engine, "shape:ring");
    picture.size = { EFFECT_SIZE, EFFECT_SIZE };
    picture.sortingOrder = EFFECT_ORDER;
    object.AddComponent<Animator>();
    object.AddComponent<NoteEffect>();
    return object;
}

void RegisterPools(Engine& engine)
{
    Pool& pool = Pool::Of(engine);
    if (!pool.Has(PoolList::NoteTransition))
        pool.Add("NoteTransition", NOTES_POOLED, MakeNote);
    if (!pool.Has(PoolList::NoteEffect))
        pool.Add("NoteEffect", EFFECTS_POOLED, MakeEffect);
}

} // namespace Ovo::NoteObjects
