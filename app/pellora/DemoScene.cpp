/*
 * Builds one scene in code and animates it with three small components. BuildDemo creates the
 * cameras, lanes, tiles, particles and UI, then hands the components handles to the objects they
 * drive. From there each component works by itself: one routine moves the tiles, one Update sets
 * the bar, and another turns new touches into sound, particles and an animator trigger. The
 * handles are tested at each use, so an object that has gone is skipped.
 */
#include "app/pellora/DemoScene.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioVoice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Velto::Pellora {

using namespace Velto::Platform;

namespace {

constexpr float FALL_SPEED = 240; // world units per second
constexpr float COLUMN_GAP = 6;

// Centres the columns around x = 0. With four columns of 120 and gaps of 6 the step is 126, so
// columns 0 to 3 lie at -189, -63, 63 and 189.
float ColumnX(int column) { return (column - (DEMO_COLUMNS - 1) / 2.0f) * (DEMO_TILE_WIDTH + COLUMN_GAP); }

// Moves the tiles down every frame and brings each one back to the top once it has left the
// screen, in another column. Lives with the scene.
class FallingTiles final : public Component {
public:
    // Filled by BuildDemo from the bottom tile upwards. The number of entries also sets how far a
    // tile jumps when it returns to the top, so it must match the tiles stacked.
    std::vector<Handle<GameObject>> tiles;

    void Start() override { StartRoutine(Fall()); }
    const char* TypeName() const override { return "FallingTiles"; }

private:
    Routine Fall()
    {
        for (int step = 0;; ++step) {
            // Scaled by the frame's duration, so the speed does not depend on the frame rate: at
            // 60 frames per second a tile moves 4 units a frame.
            const float dy = FALL_SPEED * static_cast<float>(GetEngine().GetTime().deltaTime);
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                GameObject* tile = tiles[i].Get();
                if (!tile)
                    continue;
                Vec3 p = tile->GetTransform().Position();
                p.y -= dy;
                // Positions are tile centres, so a tile is out of sight only half its height below
                // the edge: -480 - 110 = -590.
                if (p.y < -DEMO_HEIGHT / 2 - DEMO_TILE_HEIGHT / 2) {
                    // Moves up by the height of the whole stack instead of to a fixed y, which
                    // keeps the overshoot and so the even spacing. With six tiles that is 1320: a
                    // tile at -592 goes to 728.
                    p.y += DEMO_TILE_HEIGHT * static_cast<float>(tiles.size());
                    // step counts frames, so the column depends on when the tile leaves. Tile 2
                    // leaving at step 101 gives (6 + 101) % 4 = 3.
                    p.x = ColumnX(static_cast<int>((i * 3 + step) % DEMO_COLUMNS));
                }
                tile->GetTransform().SetPosition(p);
            }
            // Gives control back until the next frame; without it this endless loop would never
            // return to the engine.
            co_await NextFrame {};
        }
    }
};

// Fills the bar at the bottom and empties it again, for ever.
class BreathingBar final : public Component {
public:
    Handle<Image> bar;

    void Update() override
    {
        // The sine is halved and shifted so that the fill stays between 0 and 1. It starts at 0.5,
        // and one full cycle takes 2π / 1.5, about 4.2 seconds.
        if (Image* image = bar.Get())
            image->fillAmount = 0.5f + 0.5f * std::sin(static_cast<float>(GetEngine().GetTime().time) * 1.5f);
    }
    const char* TypeName() const override { return "BreathingBar"; }
};

// Answers each new touch: a piano note, a burst of particles where the finger is, and a
// pulse of the title.
class TouchResponder final : public Component {
public:
    // BuildDemo sets both handles after adding the component, so Awake does not use them; Update
    // tests each before use.
    Handle<ParticleSystem> sparks;
    Handle<Animator> titleAnimator;

    void Awake() override
    {
        // The app attaches the audio services at start; a test harness may not have, and then
        // the demo attaches them itself (the game runs silent when there is no device).
        Engine& engine = GetEngine();
        if (!engine.GetService<AudioLibrary>())
            AttachAudio(engine, AudioDeviceSettings {});
        AudioLibrary* audio = engine.GetService<AudioLibrary>();
        // With no library, note and voice stay null. Update then leaves out the sound but still
        // does the rest.
        if (!audio)
            return;
        note = audio->Load("Piano/60");
        voice = std::make_unique<AudioVoice>(audio->Device());
    }

    void Update() override
    {
        Input& input = GetEngine().GetInput();
        for (const Touch& touch : input.Touches()) {
            // A finger that stays down remains a touch in later frames, so only the Began phase is
            // answered; otherwise each frame would play the note again.
            if (touch.phase != TouchPhase::Began)
                continue;
            // Counted before the effects, so a touch counts even when sound, particles or title
            // are absent.
            ++touchesAnswered;
            if (voice && note)
                voice->PlayOneShot(note);
            if (ParticleSystem* burst = sparks.Get(); burst && Camera::Main()) {
                // Touches come in screen coordinates and the particles live in the world, so the
                // main camera converts the point. The system is moved first so that the burst
                // starts there.
                burst->GetTransform().SetPosition(Camera::Main()->ScreenToWorldPoint(touch.position));
                burst->Emit(24);
            }
            if (Animator* animator = titleAnimator.Get())
                animator->SetTrigger("Pulse");
        }
    }

    int TouchesAnswered() const { return touchesAnswered; }
    const char* TypeName() const override { return "TouchResponder"; }

private:
    std::shared_ptr<const AudioClip> note;
    std::unique_ptr<AudioVoice> voice; // dies with the scene, before the device (a service)
    int touchesAnswered { 0 };
};

// Scales the target along half a sine wave: 1 at the start, 1.25 after 0.15 seconds and back to 1
// at 0.3. The handle is taken by value because a coroutine keeps its own copy of such parameters
// while it is suspended.
Routine PulseClip(Handle<GameObject> target)
{
    constexpr float DURATION = 0.3f;
    for (float t = 0; t < DURATION; t += static_cast<float>(Engine::Current()->GetTime().deltaTime)) {
        // Looked up again on each pass, since the object may be destroyed while the routine waits
        // for the next frame.
        GameObject* object = target.Get();
        if (!object)
            co_return;
        const float s = 1 + 0.25f * std::sin(t / DURATION * 3.14159265f);
        object->GetTransform().SetLocalScale({ s, s, 1 });
        co_await NextFrame {};
    }
    // The last pass of the loop falls short of the full duration and leaves the scale slightly
    // above 1, so it is set back exactly here.
    if (GameObject* object = target.Get())
        object->GetTransform().SetLocalScale({ 1, 1, 1 });
}

// Creates the objects before the components that point to them, so every handle has a target when
// it is assigned.
void BuildDemo(Engine& engine)
{
    engine.SetTargetFrameRate(60);
    SpriteLibrary& sprites = SpriteLibrary::Of(engine);

    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Half the visible height: 480 units above and 480 below the centre.
    camera.orthographicSize = DEMO_HEIGHT / 2;
    camera.backgroundColor = Color::FromRgb(0x1B2A49);
    // All layers but the UI one. The canvas camera made further down draws that layer, and without
    // the mask this camera would draw it as well.
    camera.cullingMask = ~(1u << UI_LAYER);

    // The four lanes, then the tiles over them.
    for (int column = 0; column < DEMO_COLUMNS; ++column) {
        GameObject& lane = engine.CreateObject("Lane");
        lane.GetTransform().SetPosition({ ColumnX(column), 0, 0 });
        SpriteRenderer& strip = lane.AddComponent<SpriteRenderer>();
        strip.sprite = sprites.Solid();
        strip.size = { DEMO_TILE_WIDTH, DEMO_HEIGHT };
        strip.color = Color::FromRgb(0xF4F1EA, 0.9f);
        // Below the tiles, which keep the default order, so they pass over the lanes.
        strip.sortingOrder = -10;
    }
    GameObject& tilesObject = engine.CreateObject("Tiles");
    FallingTiles& falling = tilesObject.AddComponent<FallingTiles>();
    auto tileSprite = sprites.RoundedRect(static_cast<int>(DEMO_TILE_WIDTH), static_cast<int>(DEMO_TILE_HEIGHT), 14, 1);
    // Six tiles of 220 reach 1320 units. The screen plus one tile that is partly out of view needs
    // 1180, so no gap opens while a tile returns to the top.
    for (int i = 0; i < 6; ++i) {
        GameObject& tile = engine.CreateObject("Tile", &tilesObject);
        // The half puts the centre in the middle of its slot: tile 0 at y = -370, tile 5 at 730.
        // The columns run 0, 3, 2, 1, 0, 3.
        tile.GetTransform().SetPosition({ ColumnX((i * 3) % DEMO_COLUMNS), -DEMO_HEIGHT / 2 + DEMO_TILE_HEIGHT * (i + 0.5f), 0 });
        SpriteRenderer& renderer = tile.AddComponent<SpriteRenderer>();
        renderer.sprite = tileSprite;
        renderer.color = Color::FromRgb(0x111111);
        falling.tiles.push_back(&tile);
    }

    GameObject& sparksObject = engine.CreateObject("Sparks");
    ParticleSystem& sparks = sparksObject.AddComponent<ParticleSystem>();
    // Nothing is emitted until TouchResponder calls Emit. With 24 particles a touch, the limit of
    // 200 has room for eight full bursts at once.
    sparks.playOnStart = false;
    sparks.SetMaxParticles(200);
    sparks.lifetime = 0.6f;
    sparks.startSpeed = 260;
    sparks.speedVariation = 120;
    sparks.startSize = 26;
    sparks.endSize = 6;
    sparks.startColor = Color::FromRgb(0xFFD166);
    // The end colour has alpha 0, so the sparks fade out instead of vanishing at the end of their
    // lifetime.
    sparks.endColor = Color::FromRgb(0xEF476F, 0);
    sparks.sortingOrder = 20;

    // The UI, on its own camera.
    CreateCanvasCamera(engine, { DEMO_HEIGHT });
    GameObject& panel = engine.CreateObject("Panel");
    panel.SetLayer(UI_LAYER);
    panel.GetTransform().SetPosition({ 0, DEMO_HEIGHT / 2 - 120, 0 });
    Image& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = sprites.RoundedRect(480, 170, 24, 1);
    panelImage.size = { 480, 170 };
    panelImage.color = Color::FromRgb(0x1B2A49, 0.85f);
    // Keeps the panel behind the title and the hint, which overlap it and use the default order.
    panelImage.sortingOrder = -1;

    GameObject& title = engine.CreateObject("Title");
    title.SetLayer(UI_LAYER);
    title.GetTransform().SetPosition({ 0, DEMO_HEIGHT / 2 - 90, 0 });
    Label& titleLabel = title.AddComponent<Label>();
    titleLabel.text = "Pellora";
    titleLabel.fontSize = 64;
    titleLabel.color = Color::FromRgb(0xFFD166);
    Animator& titleAnimator = title.AddComponent<Animator>();
    // Each trigger calls this to make a new routine. It captures a handle and not the reference,
    // so a pulse that starts after the title has gone ends at once.
    titleAnimator.AddTrigger("Pulse", [target = Handle<GameObject>(&title)]() { return PulseClip(target); });

    GameObject& hint = engine.CreateObject("Hint");
    hint.SetLayer(UI_LAYER);
    hint.GetTransform().SetPosition({ 0, DEMO_HEIGHT / 2 - 150, 0 });
    Label& hintLabel = hint.AddComponent<Label>();
    hintLabel.text = "Tap anywhere · ピアノ";
    hintLabel.fontSize = 28;

    GameObject& bar = engine.CreateObject("Bar");
    bar.SetLayer(UI_LAYER);
    bar.GetTransform().SetPosition({ 0, -DEMO_HEIGHT / 2 + 40, 0 });
    Image& barImage = bar.AddComponent<Image>();
    barImage.size = { 440, 16 };
    barImage.color = Color::FromRgb(0x06D6A0);
    barImage.fillMethod = FillMethod::Horizontal;
    // The fill method is set before, because BreathingBar changes nothing but fillAmount.
    bar.AddComponent<BreathingBar>().bar = &barImage;

    GameObject& responderObject = engine.CreateObject("Touch");
    TouchResponder& responder = responderObject.AddComponent<TouchResponder>();
    responder.sparks = &sparks;
    responder.titleAnimator = &titleAnimator;
}

} // namespace

// Only stores the builder under the scene's name; no object is made until the engine runs that
// scene.
void RegisterDemoScene(Engine& engine) { engine.RegisterScene(DEMO_SCENE, BuildDemo); }

} // namespace Velto::Pellora
