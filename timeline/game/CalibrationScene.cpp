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
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "platform/scenestack/SceneStack.h"
#include "timeline/game/LatencyCalibration.h"
#include "timeline/game/MUI.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimingPanel.h"

#include <memory>

using namespace Velto::Platform;

namespace Ovo::CalibrationScene {

namespace {

constexpr float HALF_HEIGHT = 480;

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
    GameObject* again { nullptr };

    void Restart()
    {
        measure.Clear();
        start = GetEngine().RealtimeNow();
        finished = false;
        again->SetActive(false);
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
            if (clicks && click)
                clicks->PlayOneShot(click);
        }
        if (now >= LatencyCalibration::EndTime())
            Finish();
    }

    void OnPointerDown(const PointerEvent&) override { Tapped(); }
    const char* TypeName() const override { return "CalibrationRun"; }

private:
    double Elapsed() const { return GetEngine().RealtimeNow() - start; }

    void Tapped()
    {
        if (!finished)
            measure.Tap(Elapsed());
    }

    void Finish()
    {
        finished = true;
        again->SetActive(true);
        const Localization& texts = Localization::Of(GetEngine());
        const std::optional<double> median = measure.MedianMs();
        if (!median) {
            result->text = texts.Get("tl_calibrate_hint");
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
    bool finished { false };
};

} // namespace

void Build(Engine& engine)
{
    if (!Localization::Of(engine).Loaded())
        Localization::Of(engine).LoadShipped();
    const Vec2 screen = engine.ScreenSize();
    const float halfWidth = HALF_HEIGHT * (screen.y > 0 ? screen.x / screen.y : 0.5625f);

    GameObject& backdrop = engine.CreateObject("Backdrop");
    Camera& background = backdrop.AddComponent<Camera>();
    background.backgroundColor = TimelineLook::BACKGROUND;
    background.cullingMask = 0;
    Camera& canvas = CreateCanvasCamera(engine);
    canvas.GetGameObject().SetParent(&backdrop, false);
    UiEvents::Of(engine).SetCamera(&canvas);

    GameObject& root = Ui::CreateRoot(engine, NAME);
    Panel& pad = Ui::CreatePanel(root, "TapPad", { 2 * halfWidth, 2 * HALF_HEIGHT }, TimelineLook::BACKGROUND);
    pad.GetGameObject().AddComponent<BoxCollider2D>().size = { 2 * halfWidth, 2 * HALF_HEIGHT };
    CalibrationRun& run = pad.GetGameObject().AddComponent<CalibrationRun>();
    Ui::CreateLabel(root, "Title", Ui::Key { "tl_calibrate_title" }, 36, TimelineLook::TEXT, { 0, HALF_HEIGHT - 120 });
    Ui::CreateLabel(root, "Hint", Ui::Key { "tl_calibrate_hint" }, 24, TimelineLook::TEXT_DIM, { 0, HALF_HEIGHT - 180 });
    run.result = &Ui::CreateLabel(root, "Result", "", 32, TimelineLook::TEXT, { 0, 0 });
    Button& again = Ui::CreateButton(root, "Again", {}, Ui::Key { "tl_calibrate_again" }, { 0, -160 });
    const Handle<CalibrationRun> handle(&run);
    again.AddClickHandler([handle] {
        if (CalibrationRun* live = handle.Get())
            live->Restart();
    });
    run.again = &again.GetGameObject();
    Ui::ButtonStyle quiet;
    quiet.color = TimelineLook::BAR_TRACK;
    Button& back = Ui::CreateButton(root, "Back", quiet, Ui::Key { "btn_back" }, { 0, -HALF_HEIGHT + 100 });
    back.AddClickHandler([&engine] { Leave(engine); });
    run.clicks = &engine.CreateObject("Clicks", &root).AddComponent<AudioSource>();
    if (auto* library = engine.GetService<AudioLibrary>())
        run.click = library->Load(CLICK_SOUND);
}

void Register(Engine& engine)
{
    engine.RegisterScene(NAME, [](Engine& current) { Build(current); });
}

} // namespace Ovo::CalibrationScene
