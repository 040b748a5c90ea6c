/*
 * Builds the objects behind the note templates: simple, long and bonus notes, the wrong-tap marker
 * and the hold glow. MakeTemplates returns closures that hold only a scale factor; a call to one
 * makes a new object under the given parent, adds its component and points that component at the
 * renderers, labels and collider made with it. Measures are in track units, with 480 as the
 * unstretched tile height, except for the glow, which is converted to world units. Sorting orders
 * run from 10 for the faces to 30 for the glow and settle which part covers which.
 */
#include "tilegame/play/MainGameNoteLook.h"

#include "platform/engine/Physics2D.h"
#include "platform/render/SpriteLibrary.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/NoteBonus.h"
#include "tilegame/play/NoteDie.h"
#include "tilegame/play/NoteMulti.h"
#include "tilegame/play/NoteSimple.h"
#include "tilegame/play/NoteTouchEffect.h"
#include "tilegame/play/NumericSprite.h"
#include "platform/ui/Theme.h"
#include "tilegame/play/SceneParts.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora::MainGameNoteLook {

using namespace Platform;
using SceneParts::AnchoredAtCorner;
using SceneParts::MakeObject;
using SceneParts::MakeRect;
using SceneParts::MakeText;

namespace {

// A small gap between a tile and its neighbours keeps the columns readable.
constexpr float TILE_INSET = 4.0f;
// The inset comes off both sides, so faces in neighbouring columns stand 8 track units apart.
constexpr float FACE_WIDTH = InGameUIController::tileWidth - 2 * TILE_INSET;
constexpr float CORNER_RADIUS = 14.0f;
constexpr int SCORE_GLYPHS = 4;
constexpr float SCORE_FONT = 84.0f;
constexpr float HOLD_GLOW_SIZE = 300.0f;

// Rounds to whole pixels but never below 2, so a small scale cannot ask for an empty shape: 14
// units at 0.5 pixels per unit give 7, while at 0.1 they give 2 instead of 1.
int Pixels(float trackUnits, float pixelsPerTrackUnit) { return std::max(2, static_cast<int>(std::lround(trackUnits * pixelsPerTrackUnit))); }

// Takes the full tile height and removes the inset itself, so callers pass 480 and get a shape for
// a 472-unit face. That matches the size they give the rectangle, which keeps the corners from
// being stretched.
std::shared_ptr<Sprite> RoundedFace(Engine& engine, float height, float pixelsPerTrackUnit)
{
    auto& sprites = SpriteLibrary::Of(engine);
    return AnchoredAtCorner(sprites.RoundedRect(Pixels(FACE_WIDTH, pixelsPerTrackUnit), Pixels(height - 2 * TILE_INSET, pixelsPerTrackUnit),
        Pixels(CORNER_RADIUS, pixelsPerTrackUnit)));
}

// The box is 200 units taller than the base collider and its offset is raised by 50, so a simple
// note's 240 becomes 290. The note's own colliderOffset keeps the unraised value.
BoxCollider2D& AddHitArea(GameObject& object, NoteSimple& note, Vec2 offset)
{
    BoxCollider2D& box = object.AddComponent<BoxCollider2D>();
    note.colliderOffset = offset;
    box.size = { NoteSimple::BASE_COLLIDER_WIDTH, NoteSimple::BASE_COLLIDER_HEIGHT + 200.0f };
    box.offset = { offset.x, offset.y + 50.0f };
    note.box = &box;
    return box;
}

// The colour is copied here, so the face must already have its normal colour when this is called.
void SetFace(NoteSimple& note, SpriteRenderer& face)
{
    note.sprite = &face;
    note.faceColor = face.color;
}

NoteSimple& MakeSimple(Engine& engine, GameObject& parent, float ppt)
{
    GameObject& object = MakeObject(engine, "simple", &parent, MainGameScene::NOTES_LAYER);
    NoteSimple& note = object.AddComponent<NoteSimple>();
    AddHitArea(object, note, { 136.0f, 240.0f });
    SetFace(note,
        MakeRect(engine, "face", object, { TILE_INSET, TILE_INSET }, { FACE_WIDTH, 480.0f - 2 * TILE_INSET }, Theme::TILE, 10,
            RoundedFace(engine, 480.0f, ppt)));
    return note;
}

NoteMulti& MakeMulti(Engine& engine, GameObject& parent, float ppt)
{
    GameObject& object = MakeObject(engine, "multi", &parent, MainGameScene::NOTES_LAYER);
    NoteMulti& note = object.AddComponent<NoteMulti>();
    note.isLongNote = true;
    AddHitArea(object, note, { 136.0f, 350.0f });
    auto& sprites = SpriteLibrary::Of(engine);

    // The body stretches to any length, so it is a plain rectangle rather than a rounded one.
    SetFace(note, MakeRect(engine, "face", object, { TILE_INSET, 0 }, { FACE_WIDTH, 480.0f }, Theme::TILE_LONG, 10));
    // Starting at 134 with a width of 4 centres the guide on x 136, the same line the foot dot and
    // the head use.
    note.bgSprite = &MakeRect(engine, "guide", object, { 136.0f - 2.0f, 0 }, { 4.0f, 480.0f }, Theme::TILE_LONG_BACK, 11);
    // Where the finger goes: a soft dot at the foot of the guide.
    GameObject& foot = MakeObject(engine, "foot", &object, object.Layer(), { 136.0f, 90.0f, 0 });
    SpriteRenderer& dot = foot.AddComponent<SpriteRenderer>();
    dot.sprite = sprites.SoftDisc(64);
    dot.size = { 90.0f, 90.0f };
    dot.color = Theme::TILE_LONG_BACK;
    dot.sortingOrder = 11;

    // The fill and the head hang under one child object, so switching that object shows or hides
    // both. It starts inactive, leaving the plain body, guide and dot.
    GameObject& lit = MakeObject(engine, "lit", &object, object.Layer());
    note.objActive = &lit;
    // The fill starts with no height. At order 12 it covers the guide and dot, which show faintly
    // through its 0.85 alpha.
    note.tailSprite = &MakeRect(engine, "fill", lit, { TILE_INSET, 0 }, { FACE_WIDTH, 0 },
        { Theme::TILE_LONG_FILL.r, Theme::TILE_LONG_FILL.g, Theme::TILE_LONG_FILL.b, 0.85f }, 12);
    GameObject& head = MakeObject(engine, "head", &lit, object.Layer(), { 136.0f, 0, 0 });
    SpriteRenderer& headFace = head.AddComponent<SpriteRenderer>();
    // Index 0 is the round head used at the start; index 1 is a rounded bar as wide as the face
    // and 40 units high.
    note.spriteHead = { sprites.SoftDisc(64), sprites.RoundedRect(Pixels(FACE_WIDTH, ppt), Pixels(40.0f, ppt), Pixels(12.0f, ppt)) };
    headFace.sprite = note.spriteHead[0];
    headFace.size = { 170.0f, 170.0f };
    headFace.color = Theme::TILE_LONG_HEAD;
    headFace.sortingOrder = 13;
    note.headSprite = &headFace;
    lit.SetActive(false);

    // Order 14 puts the blink over the body, fill and head but under the score digits at 15.
    note.blinkEffect = &MakeRect(engine, "blink", object, { TILE_INSET, 0 }, { FACE_WIDTH, 480.0f }, Theme::TILE_LONG_BLINK, 14);
    note.blinkEffect->SetEnabled(false);

    GameObject& label = MakeObject(engine, "score", &object, object.Layer(), { 40.0f, 480.0f, 0 });
    NumericSprite& digits = label.AddComponent<NumericSprite>();
    for (int i = 0; i < SCORE_GLYPHS; ++i) {
        // Glyphs are added left to right, 0.62 of the font size apart, so they start at about 0,
        // 52, 104 and 156.
        Label& glyph = MakeText(engine, "glyph", label, { static_cast<float>(i) * SCORE_FONT * 0.62f, -12.0f }, "", SCORE_FONT, Theme::TILE_LONG_TEXT,
            15);
        glyph.alignment = HorizontalAlignment::Left;
        glyph.verticalAlignment = VerticalAlignment::Top;
        digits.spriteObjects.push_back(&glyph);
    }
    note.lbScoreLabel = &digits;
    label.SetActive(false);
    return note;
}

NoteBonus& MakeBonus(Engine& engine, GameObject& parent, float ppt)
{
    GameObject& object = MakeObject(engine, "bonus", &parent, MainGameScene::NOTES_LAYER);
    NoteBonus& note = object.AddComponent<NoteBonus>();
    AddHitArea(object, note, { 136.0f, 240.0f });
    SetFace(note,
        MakeRect(engine, "face", object, { TILE_INSET, TILE_INSET }, { FACE_WIDTH, 480.0f - 2 * TILE_INSET }, Theme::TILE_DIAMOND, 10,
            RoundedFace(engine, 480.0f, ppt)));
    Label& gem = MakeText(engine, "gem", object, { 136.0f, 240.0f }, "\u25C6", 150.0f, Theme::DIAMOND, 11);
    // The gem is a child of its own, so it can be moved while the face and hit area stay put.
    note.objMove = &gem.GetGameObject();
    return note;
}

// The marker gets no hit area. Its order of 20 places it above the parts of the notes, which end
// at 15.
NoteDie& MakeMarker(Engine& engine, GameObject& parent)
{
    GameObject& object = MakeObject(engine, "wrong", &parent, MainGameScene::NOTES_LAYER);
    NoteDie& marker = object.AddComponent<NoteDie>();
    marker.sprite = &MakeRect(engine, "face", object, { TILE_INSET, TILE_INSET }, { FACE_WIDTH, 480.0f - 2 * TILE_INSET }, Theme::TILE_WRONG, 20);
    return marker;
}

NoteTouchEffect& MakeGlow(Engine& engine, GameObject& parent, float worldPerTrackUnit)
{
    GameObject& object = MakeObject(engine, "glow", &parent, MainGameScene::NOTES_LAYER);
    NoteTouchEffect& glow = object.AddComponent<NoteTouchEffect>();
    SpriteRenderer& light = object.AddComponent<SpriteRenderer>();
    light.sprite = SpriteLibrary::Of(engine).SoftDisc(64);
    // The renderer takes its size in world units: at 0.01 world units per track unit, 300 becomes
    // 3.
    light.size = { HOLD_GLOW_SIZE * worldPerTrackUnit, HOLD_GLOW_SIZE * worldPerTrackUnit };
    light.color = Theme::TILE_HOLD_GLOW;
    light.sortingOrder = 30;
    light.SetEnabled(false);
    glow.spriteRenderer = &light;
    return glow;
}

} // namespace

// The scales are captured by value, so the makers stay usable after this call returns but keep the
// figures they were given. After a change of scale, new templates are needed for later objects to
// match it.
NoteTemplates MakeTemplates(float pixelsPerTrackUnit, float worldPerTrackUnit)
{
    // The makers reach the engine through the parent they are given rather than holding on to it.
    NoteTemplates templates;
    templates.simple = [pixelsPerTrackUnit](GameObject& parent) -> NoteSimple& { return MakeSimple(parent.GetEngine(), parent, pixelsPerTrackUnit); };
    templates.multi = [pixelsPerTrackUnit](GameObject& parent) -> NoteMulti& { return MakeMulti(parent.GetEngine(), parent, pixelsPerTrackUnit); };
    templates.bonus = [pixelsPerTrackUnit](GameObject& parent) -> NoteBonus& { return MakeBonus(parent.GetEngine(), parent, pixelsPerTrackUnit); };
    // The marker's face is a plain rectangle, so it needs no pixel scale.
    templates.wrongTapMarker = [](GameObject& parent) -> NoteDie& { return MakeMarker(parent.GetEngine(), parent); };
    templates.touchEffect = [worldPerTrackUnit](
                                GameObject& parent) -> NoteTouchEffect& { return MakeGlow(parent.GetEngine(), parent, worldPerTrackUnit); };
    return templates;
}

} // namespace Velto::Pellora::MainGameNoteLook
