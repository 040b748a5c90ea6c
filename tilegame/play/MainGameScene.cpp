#include "tilegame/play/MainGameScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/play/BackgroundView.h"
#include "tilegame/play/DiamondEffectController.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/InfoTile.h"
#include "tilegame/play/ListenStopButton.h"
#include "tilegame/play/LoadingDots.h"
#include "tilegame/play/MainGameNoteLook.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/PlayKeys.h"
#include "tilegame/play/RecordView.h"
#include "tilegame/play/SceneParts.h"
#include "tilegame/play/ScorePulse.h"
#include "tilegame/play/SpeedReadout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velto::Pellora::MainGameScene {

using namespace Platform;
using SceneParts::AnchoredAtCorner;
using SceneParts::MakeObject;
using SceneParts::MakeRect;
using SceneParts::MakeText;

namespace {

constexpr float REFERENCE_RATIO = 0.5625f; // 9:16
constexpr int BACKGROUND_BANDS = 24;
constexpr float UI_HALF_HEIGHT = CANVAS_HALF_HEIGHT;
constexpr int DIAMOND_FLIGHTS = 4;
// The start tile's word, in the track's units: it is drawn with the tile, and scales with it.
constexpr float START_CAPTION_SIZE = 78;
constexpr float RECORD_MARK_PITCH = 60; // a star's or crown's distance from the next, room for a large mark
// Speeds are in the note camera's world units, a tile being 480 track units. A continued run
// (and a fast song's first seconds) starts at four tiles a second.
constexpr float CONTINUE_TILES_PER_SECOND = 4.0f;
constexpr float SIDE_PANEL_HEIGHT = 600;
constexpr float KEY_LEGEND_HALF_WIDTH = 130; // four keys side by side in a side panel

// The world the cameras see, worked out once from the screen.
struct Geometry {
    float aspect;            // width / height
    float trackAspect;       // the track's width over the screen's height (TrackAspect)
    float worldPerTrackUnit; // the controller's `scale`
    float viewWidth;         // world units: the four columns, exactly
    float viewHalfHeight;
    float screenViewWidth; // world units: the whole window, the track and the room beside it
    float pixelsPerTrackUnit;
    float uiHalfWidth;
    float trackHalfWidth; // UI units
    float sideRoom;       // UI units beside the track on each side
};

Geometry Measure(const Engine& engine)
{
    const Vec2 screen = engine.ScreenSize();
    Geometry g {};
    g.aspect = screen.y > 0 ? screen.x / screen.y : REFERENCE_RATIO;
    g.trackAspect = TrackAspect(g.aspect);
    g.worldPerTrackUnit = REFERENCE_RATIO / g.trackAspect;
    g.viewWidth = TRACK_WIDTH * g.worldPerTrackUnit;
    g.viewHalfHeight = g.viewWidth / (2 * g.trackAspect);
    g.screenViewWidth = 2 * g.viewHalfHeight * g.aspect;
    g.pixelsPerTrackUnit = screen.y * g.trackAspect / TRACK_WIDTH;
    g.uiHalfWidth = UI_HALF_HEIGHT * g.aspect;
    g.trackHalfWidth = UI_HALF_HEIGHT * g.trackAspect;
    g.sideRoom = g.uiHalfWidth - g.trackHalfWidth;
    return g;
}

// Wraps a palette change as an animator clip, a routine that sets the colours and ends at once.
// The captures live in the lambda, not in the coroutine's own frame, so the clip object has to
// outlive the routine it starts. The view is held by handle and looked up when the clip runs, so a
// view that is gone is skipped.
Animator::Clip PaletteClip(Handle<BackgroundView> view, Color top, Color bottom)
{
    return [view, top, bottom]() -> Routine {
        if (BackgroundView* background = view.Get())
            background->SetPalette(top, bottom);
        co_return;
    };
}

// The backdrop: a gradient of soft bands, the column lines and the two particle effects, seen
// by a camera of its own that never moves, so the effects drift on the screen rather than with
// the track.
void BuildBackdrop(Engine& engine, GameObject& root, const Geometry& g, PelloraGamePlay& gameplay)
{
    GameObject& cameraObject = MakeObject(engine, "BackdropCamera", &root, BACKDROP_LAYER, { -100000.0f, 0, 0 });
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = g.viewHalfHeight;
    camera.depth = 0;
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Theme::PLAY_BACKGROUND_BOTTOM;
    camera.cullingMask = LayerBit(BACKDROP_LAYER);

    GameObject& backdrop = MakeObject(engine, "Backdrop", &cameraObject, BACKDROP_LAYER, { -g.viewWidth / 2, -g.viewHalfHeight, 0 });
    BackgroundView& view = backdrop.AddComponent<BackgroundView>();
    const float bandHeight = 2 * g.viewHalfHeight / BACKGROUND_BANDS;
    // Plain rectangles rather than stretched sprites: the software renderer fills them faster.
    // The sky fills the whole window, the room beside a landscape track included.
    for (int i = 0; i < BACKGROUND_BANDS; ++i) {
        GameObject& band = MakeObject(engine, "band", &backdrop, BACKDROP_LAYER, { g.viewWidth / 2, bandHeight * (static_cast<float>(i) + 0.5f), 0 });
        SpriteRenderer& fill = band.AddComponent<SpriteRenderer>();
        fill.size = { g.screenViewWidth, bandHeight + 0.5f };
        fill.sortingOrder = -100;
        view.bands.push_back(&fill);
    }
    view.SetPalette(Theme::PLAY_BACKGROUND_TOP, Theme::PLAY_BACKGROUND_BOTTOM, 0);

    Animator& animator = backdrop.AddComponent<Animator>();
    const Handle<BackgroundView> viewHandle(&view);
    animator.AddTrigger("Reset", PaletteClip(viewHandle, Theme::PLAY_BACKGROUND_TOP, Theme::PLAY_BACKGROUND_BOTTOM));
    animator.AddTrigger("FirstStar", PaletteClip(viewHandle, Theme::PLAY_BACKGROUND_STAR, Theme::PLAY_BACKGROUND_BOTTOM));
    animator.AddTrigger("FirstCrown", PaletteClip(viewHandle, Theme::PLAY_BACKGROUND_CROWN_1, Theme::PLAY_BACKGROUND_BOTTOM));
    animator.AddTrigger("SecondCrown", PaletteClip(viewHandle, Theme::PLAY_BACKGROUND_CROWN_2, Theme::PLAY_BACKGROUND_BOTTOM));
    animator.AddTrigger("ThirdCrown", PaletteClip(viewHandle, Theme::PLAY_BACKGROUND_CROWN_3, Theme::PLAY_BACKGROUND_BOTTOM));
    gameplay.bgAnimator = &animator;

    // Thin lines between the columns, one device pixel and a half wide on any screen.
    const float lineWidth = 1.5f * g.screenViewWidth / engine.ScreenSize().x;
    for (int column = 1; column < PelloraGamePlay::TILE_COLUMN; ++column)
        MakeRect(engine, "column", backdrop, { g.viewWidth * static_cast<float>(column) / PelloraGamePlay::TILE_COLUMN - lineWidth / 2, 0 },
            { lineWidth, 2 * g.viewHalfHeight }, Theme::PLAY_COLUMN_LINE, -50);
    // Where the window is wider than the track, its edges show where taps count.
    if (g.screenViewWidth > g.viewWidth + lineWidth)
        for (const float x : { 0.0f, g.viewWidth })
            MakeRect(engine, "edge", backdrop, { x - lineWidth, 0 }, { 2 * lineWidth, 2 * g.viewHalfHeight }, Theme::TRACK_EDGE, -50);

    GameObject& bubbleObject = MakeObject(engine, "Bubbles", &cameraObject, BACKDROP_LAYER, { 0, -g.viewHalfHeight, 0 });
    ParticleSystem& bubbles = bubbleObject.AddComponent<ParticleSystem>();
    bubbles.emissionRate = 4;
    bubbles.lifetime = 6;
    bubbles.lifetimeVariation = 2;
    bubbles.startSpeed = g.viewHalfHeight * 0.22f;
    bubbles.speedVariation = g.viewHalfHeight * 0.08f;
    bubbles.direction = 90;
    bubbles.spread = 25;
    bubbles.emitRadius = g.viewWidth / 2;
    bubbles.startSize = g.viewWidth * 0.03f;
    bubbles.endSize = g.viewWidth * 0.05f;
    bubbles.startColor = { 0.7f, 0.85f, 1.0f, 0.35f };
    bubbles.endColor = { 0.7f, 0.85f, 1.0f, 0.0f };
    bubbles.sortingOrder = -40;
    bubbles.Hide();
    gameplay.particleBubble = &bubbles;

    GameObject& snowObject = MakeObject(engine, "Snow", &cameraObject, BACKDROP_LAYER, { 0, g.viewHalfHeight, 0 });
    ParticleSystem& snow = snowObject.AddComponent<ParticleSystem>();
    snow.playOnStart = false;
    snow.emissionRate = 14;
    snow.lifetime = 7;
    snow.lifetimeVariation = 2;
    snow.startSpeed = g.viewHalfHeight * 0.18f;
    snow.speedVariation = g.viewHalfHeight * 0.06f;
    snow.direction = 270;
    snow.spread = 30;
    snow.emitRadius = g.viewWidth / 2;
    snow.startSize = g.viewWidth * 0.012f;
    snow.endSize = g.viewWidth * 0.008f;
    snow.startColor = { 1, 1, 1, 0.7f };
    snow.endColor = { 1, 1, 1, 0.0f };
    snow.sortingOrder = -30;
    snow.Hide();
    gameplay.particleSnow = &snow;
}

NoteStart& BuildStartTile(Engine& engine, GameObject& track, float pixelsPerTrackUnit)
{
    GameObject& object = MakeObject(engine, "start", &track, NOTES_LAYER);
    NoteStart& start = object.AddComponent<NoteStart>();
    BoxCollider2D& box = object.AddComponent<BoxCollider2D>();
    box.size = { InGameUIController::tileWidth, 480.0f };
    box.offset = { 136.0f, 240.0f };
    start.box = &box;
    auto face = AnchoredAtCorner(SpriteLibrary::Of(engine).RoundedRect(static_cast<int>(std::lround(264 * pixelsPerTrackUnit)),
        static_cast<int>(std::lround(472 * pixelsPerTrackUnit)), static_cast<int>(std::lround(14 * pixelsPerTrackUnit))));
    start.sprite = &MakeRect(engine, "face", object, { 4, 4 }, { 264, 472 }, Theme::TILE_START, 10, face);
    start.faceColor = Theme::TILE_START;
    Label& caption = MakeText(engine, "text", object, { 136, 240 }, "Start", START_CAPTION_SIZE, Theme::TILE_START_TEXT, 11);
    caption.maxWidth = 240; // a longer word of another language is drawn smaller, within the tile
    caption.GetGameObject().AddComponent<LocalizedLabel>().SetKey(NoteStart::CAPTION_KEY);
    start.textStart = &caption.GetGameObject();

    GameObject& loading = MakeObject(engine, "loading", &object, NOTES_LAYER, { 136, 240, 0 });
    LoadingDots& dots = loading.AddComponent<LoadingDots>();
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = MakeObject(engine, "dot", &loading, NOTES_LAYER, { (static_cast<float>(i) - 1) * 48.0f, 0, 0 });
        SpriteRenderer& disc = dot.AddComponent<SpriteRenderer>();
        disc.sprite = SpriteLibrary::Of(engine).SoftDisc(32);
        disc.size = { 34, 34 };
        disc.sortingOrder = 11;
        dots.dots[static_cast<std::size_t>(i)] = &disc;
    }
    start.loadingAnimation = &loading;
    start.ShowLoading(false);
    return start;
}

RecordView& BuildRecordStrip(Engine& engine, GameObject& hud, const char* name, const char* mark, float y)
{
    GameObject& object = MakeObject(engine, name, &hud, UI_LAYER, { 0, y, 0 });
    RecordView& strip = object.AddComponent<RecordView>();
    for (int i = 0; i < 3; ++i)
        strip.items.push_back(&MakeText(engine, "mark", object, { (static_cast<float>(i) - 1) * RECORD_MARK_PITCH, 0 }, mark, Theme::TYPE_MARK_LARGE,
            Theme::STAR_ON, 10));
    strip.ShowRecord(0);
    strip.HideImmediately();
    return strip;
}

// A landscape window's room beside the track: at its left the song, the best score and the speed;
// at its right the score, the stars and crowns won and the keys. The score and the strips move
// here from over the track, so nothing of the HUD covers the tiles; the run drives them as ever.
void BuildSidePanels(Engine& engine, GameObject& hud, const Geometry& g, PelloraGamePlay& gameplay, InfoTile& info)
{
    const float width = std::min(Theme::SIDE_PANEL_WIDTH, g.sideRoom - 2 * Theme::SPACE_L);
    const float height = SIDE_PANEL_HEIGHT;
    const float x = g.trackHalfWidth + Theme::SPACE_L + width / 2;
    const auto panel = [&](const char* name, float centreX) -> GameObject& {
        GameObject& object = MakeObject(engine, name, &hud, UI_LAYER, { centreX, 0, 0 });
        MakeRect(engine, "panel", object, { -width / 2, -height / 2 }, { width, height }, Theme::SIDE_PANEL, 4,
            AnchoredAtCorner(
                SpriteLibrary::Of(engine).RoundedRect(static_cast<int>(width), static_cast<int>(height), static_cast<int>(Theme::RADIUS_POPUP))));
        return object;
    };
    const float textWidth = width - 2 * Theme::SPACE_L;
    const float top = height / 2 - Theme::SPACE_L;

    GameObject& song = panel("SongPanel", -x);
    // The title hangs from the panel's top and takes up to three lines; what follows stands
    // below the room they take at the largest text.
    info.lbSideTitle = &MakeText(engine, "Title", song, { 0, top }, "", Theme::TYPE_HEADING, Theme::TEXT, 10);
    info.lbSideTitle->verticalAlignment = VerticalAlignment::Top;
    info.lbSideTitle->wrapWidth = textWidth;
    info.lbSideComposer = &MakeText(engine, "Composer", song, { 0, top - 200 }, "", Theme::TYPE_BODY, Theme::TEXT_MUTED, 10);
    info.lbSideComposer->maxWidth = textWidth;
    info.lbSideBest = &MakeText(engine, "Best", song, { 0, top - 250 }, "", Theme::TYPE_HEADING, Theme::NEW_BEST, 10);
    info.lbSideBest->maxWidth = textWidth;
    info.lbSideBest->GetGameObject().AddComponent<LocalizedLabel>();
    Label& speedCaption = MakeText(engine, "SpeedCaption", song, { 0, -height / 2 + 150 }, "", Theme::TYPE_BODY, Theme::TEXT_MUTED, 10);
    speedCaption.maxWidth = textWidth;
    speedCaption.GetGameObject().AddComponent<LocalizedLabel>().SetKey("maingame_speed");
    Label& speed = MakeText(engine, "Speed", song, { 0, -height / 2 + 90 }, "", Theme::TYPE_TITLE, Theme::TEXT, 10);
    speed.GetGameObject().AddComponent<SpeedReadout>().gameplay = &gameplay;

    GameObject& run = panel("RunPanel", x);
    if (Label* score = gameplay.lbScoreDisplay.Get())
        score->GetTransform().SetLocalPosition({ x, top - 70, 0 });
    for (RecordView* strip : { gameplay.recordviewStars.Get(), gameplay.recordviewCrowns.Get() })
        if (strip)
            strip->GetTransform().SetLocalPosition({ x, top - 170, 0 });
    Label& keysCaption = MakeText(engine, "KeysCaption", run, { 0, -height / 2 + 150 }, "", Theme::TYPE_BODY, Theme::TEXT_MUTED, 10);
    keysCaption.maxWidth = textWidth;
    keysCaption.GetGameObject().AddComponent<LocalizedLabel>().SetKey("maingame_keys");
    PlayKeys::BuildHints(engine, run, KEY_LEGEND_HALF_WIDTH, -height / 2 + 90 - PlayKeys::HINT_LIFT);
}

void BuildHud(Engine& engine, GameObject& root, const Geometry& g, MainGameSceneObjects& objects, PelloraGamePlay& gameplay)
{
    Camera& uiCamera = CreateCanvasCamera(engine);
    uiCamera.GetGameObject().SetParent(&root, Reparent::KeepLocalPosition);
    objects.uiCamera = &uiCamera;
    GameObject& hud = MakeObject(engine, "HUD", &root, UI_LAYER);
    const float top = UI_HALF_HEIGHT;

    Label& score = MakeText(engine, "Score", hud, { 0, top - 92 }, "0", Theme::TYPE_DISPLAY, Theme::PLAY_SCORE, 20);
    score.outline = Theme::PLAY_HUD_OUTLINE;
    gameplay.lbScoreDisplay = &score;
    gameplay.anmScoreDisplay = &score.GetGameObject().AddComponent<ScorePulse>();
    gameplay.recordviewStars = &BuildRecordStrip(engine, hud, "Stars", "\u2605", top - 165);
    gameplay.recordviewCrowns = &BuildRecordStrip(engine, hud, "Crowns", "\u265B", top - 165);

    Label& endless = MakeText(engine, "Endless", hud, { 0, 140 }, "Endless", Theme::TYPE_DISPLAY, Theme::TEXT, 20);
    endless.outline = Theme::PLAY_HUD_OUTLINE;
    endless.maxWidth = 500; // a longer word of another language is drawn smaller, within the screen
    endless.GetGameObject().AddComponent<LocalizedLabel>().SetKey("maingame_endless");
    endless.GetGameObject().SetActive(false);
    gameplay.endlessLabel = &endless.GetGameObject();

    // The diamond counter, and the gems that fly to it: at the track's top right corner, or the
    // window's where the track fills it.
    const Vec2 counter { (g.sideRoom > 0 ? g.trackHalfWidth : g.uiHalfWidth) - 86, top - 48 };
    MakeText(engine, "DiamondIcon", hud, { counter.x - 34, counter.y }, "\u25C6", Theme::TYPE_MARK, Theme::DIAMOND, 20).outline
        = Theme::PLAY_HUD_OUTLINE;
    Label& count = MakeText(engine, "DiamondCount", hud, { counter.x - 10, counter.y }, "0", Theme::TYPE_HEADING, Theme::TEXT, 20);
    count.outline = Theme::PLAY_HUD_OUTLINE;
    count.alignment = HorizontalAlignment::Left;
    GameObject& effectObject = MakeObject(engine, "DiamondEffect", &hud, UI_LAYER);
    DiamondEffectController& effect = effectObject.AddComponent<DiamondEffectController>();
    effect.counterPosition = { counter.x - 34, counter.y, 0 };
    effect.lbCounter = &count;
    effect.uiCamera = &uiCamera;
    for (int i = 0; i < DIAMOND_FLIGHTS; ++i)
        effect.diamondImages.push_back(
            &MakeText(engine, "FlyingGem", effectObject, { counter.x - 34, counter.y }, "\u25C6", Theme::TYPE_MARK_LARGE, Theme::DIAMOND, 30));
    objects.diamondEffect = &effect;

    // What stands on the screen until the run starts: the song's card.
    GameObject& container = MakeObject(engine, "StartDecorations", &hud, UI_LAYER);
    gameplay.tilesContainer = &container;
    PlayKeys::BuildHints(engine, container, g.trackHalfWidth, -top);
    GameObject& card = MakeObject(engine, "InfoTile", &container, UI_LAYER, { 0, 40, 0 });
    InfoTile& info = card.AddComponent<InfoTile>();
    gameplay.infoTile = &info;
    // A landscape window names the song beside the track the whole run; the card over the track
    // would only say it twice, over the tiles.
    if (g.sideRoom >= Theme::SIDE_PANEL_MIN_WIDTH) {
        BuildSidePanels(engine, hud, g, gameplay, info);
    } else {
        const float cardWidth = std::min(2 * g.trackHalfWidth - 60, 460.0f);
        MakeRect(engine, "panel", card, { -cardWidth / 2, -70 }, { cardWidth, 150 }, Theme::PLAY_PANEL, 5,
            AnchoredAtCorner(SpriteLibrary::Of(engine).RoundedRect(static_cast<int>(cardWidth), 150, 22)));
        info.lbTitle = &MakeText(engine, "Title", card, { 0, 28 }, "", Theme::TYPE_HEADING, Theme::TEXT, 10);
        // One line, drawn smaller when the title is long, so it never runs into the best score.
        info.lbTitle->maxWidth = cardWidth - 40;
        info.lbBestScore = &MakeText(engine, "Best", card, { 0, -28 }, "", Theme::TYPE_BODY, Theme::NEW_BEST, 10);
        info.lbBestScore->GetGameObject().AddComponent<LocalizedLabel>();
    }

    // Listening mode: the song plays itself. Under the card, well above the start tile's row,
    // and gone with the card once the run starts.
    Ui::ButtonStyle listenStyle;
    listenStyle.size = { 240, 72 };
    listenStyle.color = Theme::PLAY_PANEL;
    listenStyle.cornerRadius = 36;
    Button& listen = Ui::CreateButton(container, "Listen", listenStyle, Ui::Key { "btn_listen" }, { 0, -100 });
    listen.AddClickHandler([run = Handle<PelloraGamePlay>(&gameplay)] {
        PelloraGamePlay* gameplay = run.Get();
        InGameUIController* controller = gameplay ? gameplay->uiController.Get() : nullptr;
        if (controller && gameplay->CurrentGameStage() == PelloraGamePlay::GameState::Initialized && gameplay->IsLoadingWaitOver())
            controller->PlayAutoGame();
    });
    objects.listenButton = &listen;

    // The listening mode's stop button, at the foot of the screen.
    GameObject& stop = MakeObject(engine, "StopListening", &hud, UI_LAYER, { 0, -top + 70, 0 });
    MakeRect(engine, "panel", stop, { -150, -36 }, { 300, 72 }, Theme::PLAY_PANEL, 25,
        AnchoredAtCorner(SpriteLibrary::Of(engine).RoundedRect(300, 72, 36)));
    MakeText(engine, "icon", stop, { -70, 0 }, "\u25A0", Theme::TYPE_BUTTON, Theme::TEXT, 26);
    MakeText(engine, "label", stop, { 15, 0 }, "", Theme::TYPE_BUTTON, Theme::TEXT, 26)
        .GetGameObject()
        .AddComponent<LocalizedLabel>()
        .SetKey("btn_stop");
    BoxCollider2D& stopArea = stop.AddComponent<BoxCollider2D>();
    stopArea.size = { 300, 72 };
    ListenStopButton& button = stop.AddComponent<ListenStopButton>();
    button.gameplay = &gameplay;
    button.uiCamera = &uiCamera;
    button.hitArea = &stopArea;
    stop.SetActive(false);
    gameplay.btnStopAutoPlay = &stop;
}

} // namespace

float TrackAspect(float screenAspect) { return std::min(screenAspect, REFERENCE_RATIO); }

// Builds the run first, then backdrop, note camera, track, controller and HUD, since later parts
// take pointers to earlier ones. Everything hangs under `root`, the UI camera included, so
// removing the root removes the whole screen.
MainGameSceneObjects Build(Engine& engine)
{
    const Geometry g = Measure(engine);
    MainGameSceneObjects objects;
    GameObject& root = engine.CreateObject(NAME);
    objects.root = &root;

    PelloraGamePlay& gameplay = MakeObject(engine, "GamePlay", &root, 0).AddComponent<PelloraGamePlay>();
    objects.gameplay = &gameplay;
    // Four tiles of 480 track units, turned into world units: 1920 a second at scale 1, 2400 at
    // scale 1.25.
    gameplay.speedAfterContinue = CONTINUE_TILES_PER_SECOND * 480.0f * g.worldPerTrackUnit;
    BuildBackdrop(engine, root, g, gameplay);

    // The note camera looks at the track; its rig puts the view's lower edge at the track's foot.
    GameObject& rig = MakeObject(engine, "CameraRig", &root, NOTES_LAYER, { g.viewWidth / 2, g.viewHalfHeight, 0 });
    GameObject& cameraObject = MakeObject(engine, "NoteCamera", &rig, NOTES_LAYER);
    Camera& noteCamera = cameraObject.AddComponent<Camera>();
    noteCamera.orthographicSize = g.viewHalfHeight;
    noteCamera.depth = 10;
    noteCamera.clearFlags = CameraClear::Nothing;
    // Notes alone are drawn; the hit area below is on another layer and has no picture.
    noteCamera.cullingMask = LayerBit(NOTES_LAYER);
    objects.noteCamera = &noteCamera;
    // Everything the camera sees that is not a note: a tap there may be a wrong tap.
    GameObject& hitArea = MakeObject(engine, "Background", &cameraObject, BACKGROUND_LAYER);
    // Covers exactly the camera's view, and as a child of the camera it moves along with it.
    hitArea.AddComponent<BoxCollider2D>().size = { g.viewWidth, 2 * g.viewHalfHeight };

    GameObject& track = MakeObject(engine, "Track", &root, NOTES_LAYER);
    // The one place where track units become world units. Whatever is parented to the track can
    // use 272 by 480 tiles, whatever the screen.
    track.GetTransform().SetLocalScale({ g.worldPerTrackUnit, g.worldPerTrackUnit, 1 });
    // The two marks are one tile height apart, so their distance in the world is 480 times the
    // scale.
    gameplay.tileMarkArray = { &MakeObject(engine, "TileMarkTop", &track, NOTES_LAYER, { 0, 480, 0 }),
        &MakeObject(engine, "TileMarkBottom", &track, NOTES_LAYER, { 0, 0, 0 }) };
    NoteStart& start = BuildStartTile(engine, track, g.pixelsPerTrackUnit);
    gameplay.noteStart = &start;

    GameObject& controllerObject = MakeObject(engine, "NoteController", &root, NOTES_LAYER);
    InGameUIController& controller = controllerObject.AddComponent<InGameUIController>();
    GameObject& pool = MakeObject(engine, "PoolRoot", &controllerObject, NOTES_LAYER);
    // An inactive parent keeps whatever is put under it out of drawing and hit tests, without
    // changing the child's own active flag.
    pool.SetActive(false);
    controller.noteCamera = &noteCamera;
    controller.poolRoot = &pool;
    controller.lineRoot = &track;
    controller.startObj = &start;
    controller.templates = MainGameNoteLook::MakeTemplates(g.pixelsPerTrackUnit, g.worldPerTrackUnit);
    gameplay.uiController = &controller;
    objects.controller = &controller;

    BuildHud(engine, root, g, objects, gameplay);
    // Could not be set with the other fields above, because BuildHud makes this camera.
    controller.uiCamera = objects.uiCamera;
    // The effect needs both cameras: gems start at a tile in the track's world and end at the
    // counter on the canvas.
    if (DiamondEffectController* effect = objects.diamondEffect.Get())
        effect->worldCamera = &noteCamera;
    return objects;
}

} // namespace Velto::Pellora::MainGameScene
