#include "timeline/game/TimelineScene.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "timeline/framework/Pool.h"
#include "timeline/game/Audio.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/KeyHints.h"
#include "timeline/game/MidiInstaller.h"
#include "timeline/game/Note.h"
#include "timeline/game/NoteComboCallback.h"
#include "timeline/game/NoteObjects.h"
#include "timeline/game/Relayout.h"
#include "timeline/game/SongManager.h"
#include "timeline/game/SongPicker.h"
#include "timeline/game/SongResultText.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineKeys.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimingPanel.h"
#include "timeline/game/UI.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Ovo::TimelineScene {

using namespace Velto::Platform;
namespace Look = TimelineLook;
constexpr Palette PALETTE = Look::PALETTE;

namespace {

constexpr float HALF_HEIGHT = Velto::Platform::CANVAS_HALF_HEIGHT;
constexpr float TARGET_Y = -340;
constexpr float TARGET_SIZE = 112;
constexpr float TARGET_HIT_HEIGHT = 280;
constexpr float DISH_Y = 240;
constexpr float DISH_SIZE = 140;
constexpr float WORD_Y = 20;
constexpr float SIDE_MARGIN = Theme::SPACE_L;
constexpr float KEY_CAPTION_Y = TARGET_Y - 92;
// The game-over panel's box: the title, how the song went, the buttons; positions on the box
// are from its centre. The timing panel stands under it in a narrow window, beside it, tops
// level, in a wide one.
constexpr float GAME_OVER_HEIGHT = 400;
constexpr float GAME_OVER_Y = 45;
constexpr float RESULT_Y = 75;
constexpr float GAME_OVER_BUTTONS_Y = -20;
constexpr float PLAY_AGAIN_Y = -115;
constexpr float TIMING_Y = -320;
constexpr float PANEL_MARGIN = Theme::SPACE_L;

// Opens the scene on its song, or on the song list with the reason it cannot.
class SongStart final : public Component {
public:
    std::string song;

    void Start() override
    {
        UI* ui = UI::instance();
        if (!ui)
            return;
        const Localization& texts = Localization::Of(GetEngine());
        const GameConfig* config = GameConfig::instance();
        const Music* music = config ? config->FindMusic(song) : nullptr;
        if (!config) {
            ui->ShowSongList(texts.Get("tl_refused_config"));
        } else if (!music) {
            std::string names;
            for (const Music& each : config->levelManager.musics)
                names += (names.empty() ? "" : ", ") + each.name;
            Log::Error("Timeline: there is no song named \"" + song + "\"; the songs are " + names);
            ui->ShowSongList(texts.Format("tl_no_such_song", song)); // the list shows the songs there are
        } else if (Timeline* timeline = Timeline::instance()) {
            timeline->PlayTrack(*music);
        }
    }
    const char* TypeName() const override { return "SongStart"; }
};

Label& Text(GameObject& parent, std::string name, std::string text, float size, Color color, Vec2 at)
{
    return Ui::CreateLabel(parent, std::move(name), std::move(text), size, color, at);
}

// A bar over the field, as wide as PlaceField makes it.
Image& Filler(GameObject& parent, std::string name, float y, Color fill)
{
    Image& track = Ui::CreateImage(parent, name + "Track", { 0, 10 }, PALETTE.progressTrack, { 0, y });
    Image& bar = Ui::CreateImage(track.GetGameObject(), std::move(name), { 0, 10 }, fill);
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.sortingOrder = 1;
    return bar;
}

// The turntable: a disc with a groove that breathes while the song plays, the combo in its
// middle and sparkles around it.
void BuildDish(Engine& engine, GameObject& root, Timeline& timeline)
{
    Image& dish = Ui::CreateImage(root, "Dish", { DISH_SIZE, DISH_SIZE }, Look::DISH, { 0, DISH_Y });
    dish.sprite = Look::LoadSprite(engine, "shape:ring");
    Image& groove = Ui::CreateImage(dish.GetGameObject(), "Groove", { DISH_SIZE * 0.72f, DISH_SIZE * 0.72f }, Look::DISH_GROOVE);
    groove.sprite = dish.sprite;
    groove.sortingOrder = 1;
    TweenPlayer& spin = dish.GetGameObject().AddComponent<TweenPlayer>();
    spin.property = TweenProperty::Scale;
    spin.from = { 1, 1, 1 };
    spin.to = { 1.06f, 1.06f, 1 };
    spin.duration = 0.45f;
    spin.loops = -1;
    spin.loopType = LoopType::Yoyo;
    spin.ease = Ease::InOutSine;
    timeline.dishPlayer = &spin;

    Label& combo = Text(dish.GetGameObject(), "Combo", "0\nCOMBO", Theme::TYPE_BUTTON, PALETTE.text, {});
    combo.maxWidth = DISH_SIZE - 2 * Theme::SPACE_S; // a long word for "combo" is drawn smaller, inside the disc
    combo.color.a = 0.45f;                           // dim until a combo runs
    combo.sortingOrder = 2;
    timeline.comboDisplayer = &combo;
    Animator& comboAnimator = combo.GetGameObject().AddComponent<Animator>();
    const Handle<Label> comboLabel(&combo);
    comboAnimator.AddBool(
        "Combo",
        [comboLabel]() -> Routine {
            if (Label* label = comboLabel.Get())
                Tweening::Fade(*label, 1, 0.15f);
            co_return;
        },
        [comboLabel]() -> Routine {
            if (Label* label = comboLabel.Get())
                Tweening::Fade(*label, 0.45f, 0.3f);
            co_return;
        });
    comboAnimator.AddTrigger("Hit", [comboLabel]() -> Routine {
        if (Label* label = comboLabel.Get(); label && !Look::ReducedMotion(label->GetEngine()))
            Tweening::Scale(label->GetGameObject(), 1, 0.15f).SetFrom(1.25f);
        co_return;
    });
    timeline.comboAnimator = &comboAnimator;

    for (float side : { -1.0f, 1.0f }) {
        GameObject& sparkObject = Ui::CreateNode(root, side < 0 ? "SparksLeft" : "SparksRight", { side * DISH_SIZE * 0.8f, DISH_Y });
        ParticleSystem& sparks = sparkObject.AddComponent<ParticleSystem>();
        sparks.playOnStart = false;
        sparks.emissionRate = 14;
        sparks.lifetime = 1.2f;
        sparks.startSpeed = 40;
        sparks.speedVariation = 20;
        sparks.direction = 90;
        sparks.spread = 120;
        sparks.startSize = 10;
        sparks.endSize = 2;
        sparks.startColor = Look::NOTE;
        sparks.endColor = { Look::NOTE.r, Look::NOTE.g, Look::NOTE.b, 0 };
        timeline.effects.push_back(&sparks);
    }
}

// The lanes, their targets and the paths of the notes. A target carries the travel scale, so
// the configured distances fit the lanes; its pictures, and the letter of its key, sit on a
// child that undoes it. Their places and sizes come from PlaceLanes.
void BuildLanes(GameObject& root, Timeline& timeline, KeyHints& hints)
{
    const float scale = NoteObjects::TravelScale();
    const std::shared_ptr<Sprite> ringSprite = Look::LoadSprite(root.GetEngine(), "shape:ring");
    for (int i = 0; i < LANES; ++i) {
        const std::string index = std::to_string(i);
        Image& strip = Ui::CreateImage(root, "Lane" + index, {}, Look::LANE);
        strip.sprite = Look::LoadSprite(root.GetEngine(), "shape:square");
        GameObject& from = Ui::CreateNode(root, "From" + index);
        GameObject& target = Ui::CreateNode(root, "Target" + index);
        target.GetTransform().SetLocalScale({ scale, scale, 1 });
        GameObject& look = Ui::CreateNode(target, "Look");
        look.GetTransform().SetLocalScale({ 1 / scale, 1 / scale, 1 });
        Image& ring = look.AddComponent<Image>();
        ring.sprite = ringSprite;
        ring.color = Look::TARGET;
        ring.sortingOrder = 5;
        Image& core = Ui::CreateImage(look, "Core", {}, Look::LANE);
        core.sprite = ringSprite;
        core.sortingOrder = 6;
        Label& letter = Text(look, "Key", "", Theme::TYPE_MARK, PALETTE.text, {});
        letter.color.a = 0;
        letter.sortingOrder = 7;
        hints.letters.push_back(&letter);
        target.AddComponent<BoxCollider2D>();
        timeline.notes.push_back(&target.AddComponent<Note>());
        timeline.timeLines.push_back({ &from, &target });
    }
}

// Spreads the lanes over the field's width. The notes on their way are children of their
// targets, so they move with them and stay in their lanes.
void PlaceLanes(GameObject& root, float halfWidth)
{
    const float scale = NoteObjects::TravelScale();
    const GameConfig* config = GameConfig::instance();
    const float offset = config ? std::abs(config->noteTransition.initOffset) * scale : NoteObjects::LANE_LENGTH;
    const float top = TARGET_Y + std::min(offset, NoteObjects::LANE_LENGTH);
    const float laneWidth = (2 * halfWidth - 2 * SIDE_MARGIN) / LANES;
    // Narrow screens (9:20 and thinner) get smaller targets, so neighbours never touch.
    const float targetSize = std::min(TARGET_SIZE, laneWidth - 12);
    for (int i = 0; i < LANES; ++i) {
        const std::string index = std::to_string(i);
        const float x = -halfWidth + SIDE_MARGIN + laneWidth * (static_cast<float>(i) + 0.5f);
        Image& strip = *root.Find("Lane" + index)->GetComponent<Image>();
        strip.size = { laneWidth - 14, top - TARGET_Y + targetSize / 2 };
        strip.GetTransform().SetLocalPosition({ x, (top + TARGET_Y - targetSize / 2) / 2, 0 });
        root.Find("From" + index)->GetTransform().SetLocalPosition({ x, top, 0 });
        GameObject& target = *root.Find("Target" + index);
        target.GetTransform().SetLocalPosition({ x, TARGET_Y, 0 });
        target.Find("Look")->GetComponent<Image>()->size = { targetSize, targetSize };
        target.Find("Look/Core")->GetComponent<Image>()->size = { targetSize * 0.74f, targetSize * 0.74f };
        target.GetComponent<BoxCollider2D>()->size = { laneWidth / scale, TARGET_HIT_HEIGHT / scale };
    }
}

void BuildWord(GameObject& root, Timeline& timeline)
{
    Label& word = Text(root, "Judgement", "", Theme::TYPE_TITLE, PALETTE.text, { 0, WORD_Y });
    word.color.a = 0;
    word.sortingOrder = 40;
    NoteComboCallback& callback = word.GetGameObject().AddComponent<NoteComboCallback>();
    Animator& animator = word.GetGameObject().AddComponent<Animator>();
    const Handle<NoteComboCallback> shown(&callback);
    animator.AddTrigger("Show", [shown]() -> Routine {
        // The word pops in, or with reduced motion simply shows, and fades a moment later.
        if (NoteComboCallback* word = shown.Get(); word && !Look::ReducedMotion(word->GetEngine()))
            Tweening::Scale(word->GetGameObject(), 1, 0.12f).SetFrom(0.6f);
        co_await WaitForSeconds { 0.45f };
        if (NoteComboCallback* word = shown.Get())
            word->Fade();
    });
    timeline.noteComboCallback = &callback;
    timeline.noteComboAnimator = &animator;
}

// Two rows of two: the running hits and the best combo, then the perfect hits and the misses.
struct CounterPlace {
    const char* name;
    int row;
    int side;
};
constexpr CounterPlace COUNTERS[] = { { "ComboCounter", 0, -1 }, { "MaxComboCounter", 0, 1 }, { "PerfectCounter", 1, -1 }, { "MissCounter", 1, 1 } };

void BuildCounters(GameObject& root, UI& ui)
{
    Label* labels[std::size(COUNTERS)];
    for (std::size_t i = 0; i < std::size(COUNTERS); ++i)
        labels[i] = &Text(root, COUNTERS[i].name, "", Theme::TYPE_CAPTION, PALETTE.textMuted, {});
    ui.comboDisplayer = labels[0];
    ui.maxComboDisplayer = labels[1];
    ui.perfectDisplayer = labels[2];
    ui.missDisplayer = labels[3];
}

// The field's parts that follow its width: the title and bars over it, the counters, the lanes
// and the key caption under them. On the objects the scene built, as it is built and again for
// each new window shape, so nothing of a song in play is lost.
void PlaceField(GameObject& root, float halfWidth)
{
    const float barWidth = 2 * (halfWidth - SIDE_MARGIN);
    root.Find("Title")->GetComponent<Label>()->maxWidth = barWidth;
    for (const char* bar : { "TimeFillerTrack", "TimeFillerTrack/TimeFiller", "SpeedFillerTrack", "SpeedFillerTrack/SpeedFiller" })
        root.Find(bar)->GetComponent<Image>()->size.x = barWidth;
    const float column = halfWidth / 2;
    for (const CounterPlace& counter : COUNTERS) {
        Label& count = *root.Find(counter.name)->GetComponent<Label>();
        count.GetTransform().SetLocalPosition(
            { static_cast<float>(counter.side) * column, HALF_HEIGHT - 114 - 30.0f * static_cast<float>(counter.row), 0 });
        count.maxWidth = halfWidth - SIDE_MARGIN; // each keeps to its half of the field
    }
    PlaceLanes(root, halfWidth);
    root.Find("KeyCaption")->GetComponent<Label>()->wrapWidth = barWidth;
}

GameObject& BuildPanel(GameObject& root, std::string name, float halfWidth, const char* titleKey, Vec2 size, Vec2 at)
{
    Panel& shield = Ui::CreatePanel(root, std::move(name), { 2 * halfWidth, 2 * HALF_HEIGHT }, PALETTE.shade);
    shield.SetBlocksTouches(true);
    shield.GetGameObject().AddComponent<SortingGroup>().sortingOrder = Look::PANEL_ORDER;
    Panel& box = Ui::CreatePanel(shield.GetGameObject(), "Box", size, PALETTE.box, Theme::RADIUS_POPUP, at);
    Ui::CreateLabel(box.GetGameObject(), "Title", Ui::Key { titleKey }, Theme::TYPE_TITLE, PALETTE.text, { 0, size.y / 2 - 45 })
        .GetGameObject()
        .GetComponent<Label>()
        ->maxWidth
        = size.x - 2 * Theme::SPACE_L;
    shield.GetGameObject().SetActive(false);
    return shield.GetGameObject();
}

// Plays the song again from the game-over panel.
void Replay()
{
    Timeline* timeline = Timeline::instance();
    UI* ui = UI::instance();
    if (!timeline || !ui)
        return;
    ui->ResetStat();
    timeline->ResetCombo();
    ui->gameOverUI->SetActive(false);
    // This is a copy, so the argument for PlayTrack is not the player's own track member, which
    // starting a song may overwrite.
    const Music song = timeline->track;
    timeline->PlayTrack(song);
}

// The panel at the song's end: how it went and the buttons on its box, the timing panel under
// it in a narrow window or beside it in a wide one.
void BuildGameOver(GameObject& root, const CanvasShape& canvas, UI& ui)
{
    const bool wide = canvas.Wide();
    const float content = canvas.ContentWidth(PANEL_MARGIN);
    const float column = wide ? (content - Theme::COLUMN_GAP) / 2 : content;
    const float left = wide ? -(column + Theme::COLUMN_GAP) / 2 : 0;
    const Vec2 boxAt { left, wide ? 0 : GAME_OVER_Y };
    ui.gameOverUI = &BuildPanel(root, "GameOver", canvas.HalfWidth(), "tl_song_complete", { column, GAME_OVER_HEIGHT }, boxAt);
    GameObject& gameOver = *ui.gameOverUI->Find("Box");
    SongResultText::Create(gameOver, column - 2 * Theme::SPACE_L, RESULT_Y);
    Button& again = Ui::CreateButton(gameOver, "PlayAgain", Look::ButtonStyle(PALETTE.buttonPrimary, { 220, Theme::BUTTON_HEIGHT }),
        Ui::Key { "tl_play_again" }, { 0, PLAY_AGAIN_Y });
    again.AddClickHandler(Replay);
    SongPicker::AddGameOverButtons(gameOver, column, ui, GAME_OVER_BUTTONS_Y);
    const Vec2 timingAt = wide ? Vec2 { -left, (GAME_OVER_HEIGHT - TimingPanel::HEIGHT) / 2 } : Vec2 { 0, TIMING_Y };
    TimingPanel::Create(*ui.gameOverUI, column, timingAt);
}

// Note sounds that cannot be loaded are left out, so the list holds only usable clips and may be
// shorter than the configured one. Without the audio library or the configuration the player's
// sounds stay as they are.
void LoadSounds(Engine& engine, Timeline& timeline)
{
    auto* library = engine.GetService<AudioLibrary>();
    const GameConfig* config = GameConfig::instance();
    if (!library || !config)
        return;
    for (const std::string& name : config->noteSounds)
        if (auto clip = library->Load(name))
            timeline.noteSounds.push_back(std::move(clip));
    if (!config->missingSound.empty())
        timeline.missingSound = library->Load(config->missingSound);
}

// The song list and the game-over panel for the window's shape. Built again for a new shape,
// each as the player left it: shown or hidden, the list at the song scrolled to, the reason a
// song was refused, the keyboard focus.
void BuildPanels(GameObject& root, UI& ui, SongManager& songs)
{
    const KeptFocus focus(root);
    const bool listShown = ui.songUI && ui.songUI->ActiveSelf();
    const bool overShown = ui.gameOverUI && ui.gameOverUI->ActiveSelf();
    const std::string message = ui.songMessage ? ui.songMessage->text : std::string();
    const bool listed = songs.list && songs.list->Count() > 0;
    const float scrolled = songs.list ? songs.list->ScrollOffset() : 0;
    for (GameObject* old : { ui.songUI, ui.gameOverUI })
        if (old)
            Discard(*old);

    const CanvasShape canvas = CanvasShape::Of(root.GetEngine());
    SongPicker::Build(root, canvas.HalfWidth(), ui, songs);
    BuildGameOver(root, canvas, ui);
    ui.songMessage->text = message;
    // A list not filled yet is filled as its manager starts.
    if (listed) {
        songs.LoadSongs();
        songs.list->SetScrollOffset(scrolled);
    }
    ui.songUI->SetActive(listShown);
    ui.gameOverUI->SetActive(overShown);
    focus.Restore(root);
}

// Everything of the scene that follows the window's shape. The lanes and the bars over them stay
// within reach of the eye on a landscape window: the window's width on a phone, at most a square
// field on anything wider.
void LayOut(GameObject& root)
{
    PlaceField(root, std::min(CanvasShape::Of(root.GetEngine()).HalfWidth(), HALF_HEIGHT));
    BuildPanels(root, *root.GetComponent<UI>(), *root.GetComponent<SongManager>());
}

} // namespace

void Build(Engine& engine, const std::string& song)
{
    if (!Localization::Of(engine).Loaded())
        Localization::Of(engine).LoadShipped();
    // The pool copies the templates when it is first set up, and keeps its copies from then on.
    NoteObjects::RegisterTemplates();
    engine.CreateObject("PoolInitiator").AddComponent<PoolInitiator>();
    engine.CreateObject("AudioInitiator").AddComponent<AudioInitiator>();
    // The track player comes first, so it goes first when the scene is left and can take the
    // pooled notes back from the targets before they go.
    GameObject& player = engine.CreateObject("Timeline");
    Timeline& timeline = player.AddComponent<Timeline>();
    timeline.musicPlayer = &engine.CreateObject("Music", &player).AddComponent<AudioSource>();
    timeline.effectPlayer = &engine.CreateObject("Effects", &player).AddComponent<AudioSource>();
    LoadSounds(engine, timeline);
    player.AddComponent<TimelineKeys>();

    GameObject& backdrop = engine.CreateObject("Backdrop");
    Camera& background = backdrop.AddComponent<Camera>();
    background.backgroundColor = PALETTE.background;
    background.cullingMask = 0;
    Camera& canvas = CreateCanvasCamera(engine);
    canvas.GetGameObject().SetParent(&backdrop, Reparent::KeepLocalPosition);
    // Named, so a touch does not look through every component for the camera that sees the UI.
    UiEvents::Of(engine).SetCamera(&canvas);

    GameObject& root = Ui::CreateRoot(engine, "Game");
    UI& ui = root.AddComponent<UI>();
    timeline.titleDisplayer = &Text(root, "Title", "", Theme::TYPE_HEADING, PALETTE.text, { 0, HALF_HEIGHT - 36 });
    timeline.timeFiller = &Filler(root, "TimeFiller", HALF_HEIGHT - 70, PALETTE.progressFill);
    timeline.speedFiller = &Filler(root, "SpeedFiller", HALF_HEIGHT - 88, Look::DIFFICULTY);
    BuildCounters(root, ui);
    BuildDish(engine, root, timeline);
    KeyHints& hints = root.AddComponent<KeyHints>();
    BuildLanes(root, timeline, hints);
    LocalizedLabel& caption = Ui::CreateLabel(root, "KeyCaption", Ui::Key { "tl_key_hint" }, Theme::TYPE_CAPTION, PALETTE.textMuted,
        { 0, KEY_CAPTION_Y });
    hints.caption = caption.GetGameObject().GetComponent<Label>();
    hints.caption->color.a = 0;
    BuildWord(root, timeline);
    // On the scene's root, which stays active, so the list is filled while still hidden.
    root.AddComponent<SongManager>();
    LayOut(root);
    Relayout& relayout = root.AddComponent<Relayout>();
    relayout.laidOutFor = engine.ScreenSize();
    relayout.layout = LayOut;

    if (!song.empty()) {
        SongStart& start = player.AddComponent<SongStart>();
        start.song = song;
    }
}

void Register(Engine& engine, std::string song)
{
    InstallMidiFiles(engine);
    engine.RegisterScene(NAME, [song = std::move(song)](Engine& current) mutable { Build(current, std::exchange(song, {})); });
}

} // namespace Ovo::TimelineScene
