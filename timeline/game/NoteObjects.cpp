/*
 * Builds the pooled note and effect objects in code, and binds the two builders to names in the
 * current Templates. A note's size is divided by TravelScale, which reads the configuration at
 * that moment, so the configuration has to be loaded before notes are built.
 */
#include "timeline/game/NoteObjects.h"

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/NoteEffect.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/framework/Templates.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimelineTransition.h"

#include <cmath>

namespace Ovo::NoteObjects {

using namespace Velto::Platform;

namespace {

// Notes are drawn over the lanes and targets, effects over the notes.
constexpr int NOTE_ORDER = 20;
constexpr int EFFECT_ORDER = 30;

// The marker picture, on a note of that size.
TimelineTransition& AddMarker(GameObject& object, float noteSize)
{
    object.SetLayer(UI_LAYER);
    Image& marker = object.AddComponent<Image>();
    marker.sprite = TimelineLook::LoadSprite(object.GetEngine(), "shape:disc");
    marker.size = { noteSize * 0.45f, noteSize * 0.45f };
    marker.color = TimelineLook::NOTE_MARKER;
    // One above the face, so the ring of its own note does not cover the marker.
    marker.sortingOrder = NOTE_ORDER + 1;
    return object.AddComponent<TimelineTransition>();
}

} // namespace

// An offset of 1000 gives 500 / 1000 = 0.5, while 400, or no configuration, gives 1: the travel is
// never enlarged.
float TravelScale()
{
    const GameConfig* config = GameConfig::instance();
    const float reach = config ? std::abs(config->noteTransition.initOffset) : 0;
    return reach > LANE_LENGTH ? LANE_LENGTH / reach : 1.0f;
}

void MakeNote(GameObject& object)
{
    Engine& engine = object.GetEngine();
    // At a scale of 0.5 the picture is made 84 / 0.5 = 168 units wide.
    const float size = NOTE_SIZE / TravelScale();
    object.SetLayer(UI_LAYER);
    Image& face = object.AddComponent<Image>();
    face.sprite = TimelineLook::LoadSprite(engine, "shape:ring");
    face.size = { size, size };
    face.color = TimelineLook::NOTE;
    face.sortingOrder = NOTE_ORDER;
    GameObject& markerObject = engine.CreateObject("Marker", &object);
    TimelineTransition& marker = AddMarker(markerObject, size);
    NoteTransition& note = object.AddComponent<NoteTransition>();
    note.images = { &face, markerObject.GetComponent<Image>() };
    note.timelineTransition = &marker;
    // Comes last, because it copies the colours of the images listed just above.
    note.RememberColors();
}

void MakeEffect(GameObject& object)
{
    Engine& engine = object.GetEngine();
    object.SetLayer(UI_LAYER);
    Image& picture = object.AddComponent<Image>();
    picture.sprite = TimelineLook::LoadSprite(engine, "shape:ring");
    picture.size = { EFFECT_SIZE, EFFECT_SIZE };
    picture.sortingOrder = EFFECT_ORDER;
    // NoteEffect's Awake looks the Animator up to add its trigger, so the Animator goes on first.
    object.AddComponent<Animator>();
    object.AddComponent<NoteEffect>();
}

void RegisterTemplates()
{
    Templates::Current().Register("NoteTransition", MakeNote);
    Templates::Current().Register("NoteEffect", MakeEffect);
}

} // namespace Ovo::NoteObjects
