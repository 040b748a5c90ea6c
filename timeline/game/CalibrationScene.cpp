#include "timeline/game/CalibrationScene.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "platform/scenestack/SceneStack.h"
#include "timeline/framework/StringExtensions.h"
#include "timeline/game/LatencyCalibration.h"
#include "timeline/game/MUI.h"
#include "timeline/game/Relayout.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimingPanel.h"

#include <algorithm>
#include <memory>

using namespace Velto::Platform;

namespace Ovo::CalibrationScene {

namespace {

constexpr float HALF_HEIGHT = Velto::Platform::CANVAS_HALF_HEIGHT;
// From the top down; the texts wrap within the window's width, up to TEXT_WIDTH.
constexpr float TITLE_Y = 370;
constexpr float HINT_TOP = 330; // the hint and the result grow downwards, however many lines they take
constexpr float PULSE_Y = 130;
constexpr float PULSE_SIZE = 130;
constexpr float COUNT_Y = 30;
constexpr float RESULT_TOP = -10;
constexpr float AGAIN_Y = -295;
constexpr float BACK_Y = -HALF_HEIGHT + 80;
constexpr float TEXT_WIDTH = 900;
constexpr float MARGIN = Theme::SPACE_L;
constexpr Palette PALETTE = TimelineLook::PALETTE;
constexpr Color PULSE_RESTING = TimelineLook::DISH_GROOVE;
constexpr Color PULSE_LIT = TimelineLook::NOTE;

// Back where the calibration was opened from: the tile game's settings, whose scene kit waits
// switched off on that screen. Started on its own (--calibrate) there is nothing to go back to,
// and leaving ends the program.
void Leave(Engine& engine)
{
    if (SceneStack::Find(engine))
        MUI::LoadMTV(engine);
    else
        engine.Quit();
}

// Runs one round of clicks and takes the taps; a press anywhere on the screen, which it covers,
// is a tap. Lives with the scene; the labels and the button are objects of the same scene.
class CalibrationRun final : public Component, public PointerHandler {
public:
    AudioSource* clicks { nullptr };
    std::shared_ptr<const AudioClip> click;
    Label* result { nullptr };
    Label* count { nullptr };
    Image* pulse { nullptr };
    GameObject* again { nullptr };

    void Restart()
    {
        measure.Clear();
        start = GetEngine().RealtimeNow();
        lastClick = -1;
        finished = false;
        again->SetActive(false);
        ShowCount();
        // The offset kept from an earlier run shows until this one ends.
        const Preferences& prefs = GetEngine().Prefs();
        result->text = TimelineSettings::Calibrated(prefs)
            ? Localization::Of(GetEngine()).Format(TimelineSettings::OFFSET_TEXT_KEY, SignedMs(TimelineSettings::OffsetMs(prefs)))
            : std::string();
    }

    void Start() override { Restart(); }

    void Update() override
    {
        if (GetEngine().GetInput().TakeBackKey()) {
            Leave(GetEngine());
            return;
        }
        if (GetEngine().GetInput().GetKeyDown(Key::Space))
            Tapped();
        // A MIDI keyboard's player taps on its keys, and so measures the latency they play with.
        if (const MidiInput* midi = MidiInput::Find(GetEngine()))
            for (const MidiNoteEvent& note : midi->NotesThisFrame())
                if (note.on)
                    Tapped();
        if (finished)
            return;
        const double now = Elapsed();
        if (measure.Clicks() < LatencyCalibration::CLICKS && now >= LatencyCalibration::ClickTime(measure.Clicks())) {
            measure.Click(now);
            lastClick = now;
            if (clicks && click)
                clicks->PlayOneShot(click);
            ShowCount();
        }
        Pulse(now);
        if (now >= LatencyCalibration::EndTime())
            Finish();
    }

    void OnPointerDown(const PointerEvent&) override { Tapped(); }
    const char* TypeName() const override { return "CalibrationRun"; }

private:
    double Elapsed() const { return GetEngine().RealtimeNow() - start; }

    void Tapped()
    {
        if (finished)
            return;
        measure.Tap(Elapsed());
        ShowCount();
    }

    // The circle lights at each click and fades back before the next; with reduced motion it
    // only lights, without growing.
    void Pulse(double now)
    {
        const float glow = lastClick < 0 ? 0.0f : Clamp01(1.0f - static_cast<float>((now - lastClick) / PULSE_SECONDS));
        pulse->color = { Lerp(PULSE_RESTING.r, PULSE_LIT.r, glow), Lerp(PULSE_RESTING.g, PULSE_LIT.g, glow), Lerp(PULSE_RESTING.b, PULSE_LIT.b, glow),
            1 };
        const float grow = TimelineLook::ReducedMotion(GetEngine()) ? 1.0f : 1.0f + 0.18f * glow;
        pulse->GetTransform().SetLocalScale({ grow, grow, 1 });
    }

    // The count changes only with a click or a tap, so it is written only then.
    void ShowCount()
    {
        count->text = String::format(Localization::Of(GetEngine()).Get("tl_calibrate_count"), measure.MatchedClicks(), LatencyCalibration::CLICKS);
    }

    void Finish()
    {
        finished = true;
        again->SetActive(true);
        lastClick = -1;
        Pulse(0);
        ShowCount();
        const Localization& texts = Localization::Of(GetEngine());
        const std::optional<double> median = measure.MedianMs();
        if (!median || !measure.Enough()) {
            // Kept is only what enough taps say; the earlier offset stays.
            result->text = String::format(texts.Get("tl_calibrate_too_few"), measure.MatchedClicks(), LatencyCalibration::CLICKS);
            return;
        }
        Preferences& prefs = GetEngine().Prefs();
        TimelineSettings::StoreOffsetMs(prefs, *median);
        prefs.Save();
        Log::Info("Calibrated tap latency: " + SignedMs(*median) + " ms");
        result->text = texts.Format(TimelineSettings::OFFSET_TEXT_KEY, SignedMs(*median));
    }

    LatencyCalibration measure;
    double start { 0 };
    double lastClick { -1 }; // when the last click sounded, from the start; -1 before the first
    bool finished { false };
};

// Fits the screen to the window's width: the pad that takes the taps covers the whole window,
// the texts wrap within it. On the objects the scene built, as it is built and again for each
// new window shape, so a round of clicks under way goes on with its taps counted.
void LayOut(GameObject& root)
{
    const Vec2 screen = root.GetEngine().ScreenSize();
    const float halfWidth = HALF_HEIGHT * (screen.y > 0 ? screen.x / screen.y : 0.5625f);
    GameObject& pad = *root.Find("TapPad");
    pad.GetComponent<Panel>()->SetSize({ 2 * halfWidth, 2 * HALF_HEIGHT });
    pad.GetComponent<BoxCollider2D>()->size = { 2 * halfWidth, 2 * HALF_HEIGHT };
    const float textWidth = std::min(TEXT_WIDTH, 2 * (halfWidth - MARGIN));
    for (const char* line : { "Title", "Count" })
        root.Find(line)->GetComponent<Label>()->maxWidth = textWidth;
    for (const char* text : { "Hint", "Result" })
        root.Find(text)->GetComponent<Label>()->wrapWidth = textWidth;
}

} // namespace

void Build(Engine& engine)
{
    if (!Localization::Of(engine).Loaded())
        Localization::Of(engine).LoadShipped();

    GameObject& backdrop = engine.CreateObject("Backdrop");
    Camera& background = backdrop.AddComponent<Camera>();
    background.backgroundColor = PALETTE.background;
    background.cullingMask = 0;
    Camera& canvas = CreateCanvasCamera(engine);
    canvas.GetGameObject().SetParent(&backdrop, Reparent::KeepLocalPosition);
    UiEvents::Of(engine).SetCamera(&canvas);

    GameObject& root = Ui::CreateRoot(engine, NAME);
    Panel& pad = Ui::CreatePanel(root, "TapPad", {}, PALETTE.background);
    pad.GetGameObject().AddComponent<BoxCollider2D>();
    CalibrationRun& run = pad.GetGameObject().AddComponent<CalibrationRun>();
    Ui::CreateLabel(root, "Title", Ui::Key { "tl_calibrate_title" }, Theme::TYPE_TITLE, PALETTE.text, { 0, TITLE_Y });
    Label& hint = *Ui::CreateLabel(root, "Hint", Ui::Key { "tl_calibrate_hint" }, Theme::TYPE_BODY, PALETTE.textMuted, { 0, HINT_TOP })
                       .GetGameObject()
                       .GetComponent<Label>();
    hint.verticalAlignment = VerticalAlignment::Top;
    run.pulse = &Ui::CreateImage(root, "Pulse", { PULSE_SIZE, PULSE_SIZE }, PULSE_RESTING, { 0, PULSE_Y });
    run.pulse->sprite = TimelineLook::LoadSprite(engine, "shape:disc");
    run.count = &Ui::CreateLabel(root, "Count", "", Theme::TYPE_HEADING, PALETTE.text, { 0, COUNT_Y });
    run.result = &Ui::CreateLabel(root, "Result", "", Theme::TYPE_BODY, PALETTE.text, { 0, RESULT_TOP });
    run.result->verticalAlignment = VerticalAlignment::Top;
    Button& again = Ui::CreateButton(root, "Again", TimelineLook::ButtonStyle(PALETTE.buttonPrimary, { 220, Theme::BUTTON_HEIGHT }),
        Ui::Key { "tl_calibrate_again" }, { 0, AGAIN_Y });
    const Handle<CalibrationRun> handle(&run);
    again.AddClickHandler([handle] {
        if (CalibrationRun* live = handle.Get())
            live->Restart();
    });
    run.again = &again.GetGameObject();
    Button& back = Ui::CreateButton(root, "Back", TimelineLook::ButtonStyle(PALETTE.buttonSecondary, { 220, Theme::BUTTON_HEIGHT }),
        Ui::Key { "btn_back" }, { 0, BACK_Y });
    back.AddClickHandler([&engine] { Leave(engine); });
    run.clicks = &engine.CreateObject("Clicks", &root).AddComponent<AudioSource>();
    if (auto* library = engine.GetService<AudioLibrary>())
        run.click = library->Load(CLICK_SOUND);
    LayOut(root);
    Relayout& relayout = root.AddComponent<Relayout>();
    relayout.laidOutFor = engine.ScreenSize();
    relayout.layout = LayOut;
}

void Register(Engine& engine)
{
    engine.RegisterScene(NAME, [](Engine& current) { Build(current); });
}

} // namespace Ovo::CalibrationScene
