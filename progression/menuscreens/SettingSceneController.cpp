/*
 * Builds the settings rows from top to bottom and connects each control to the controller. The
 * handlers for volume, full screen and audio buffer write a preference and save it. The volume and
 * buffer texts are then read back from the preferences, so these hold the one true value and the
 * labels only follow it. The sound toggle goes to the audio manager instead, and the language,
 * rating and song request controls open pop-ups.
 */
#include "progression/menuscreens/SettingSceneController.h"

#include "content/AudioManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "progression/SceneManager.h"
#include "progression/menuscreens/MenuLook.h"
#include "progression/menuscreens/SmallComponents.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float ROW_WIDTH = 460;
constexpr float ROW_HEIGHT = 74;
// Rows are 74 high and 84 apart, which leaves a gap of 10.
constexpr float ROW_STEP = 84;

// A row: its caption on the left, the control the caller adds on the right.
GameObject& CreateRow(GameObject& parent, const char* name, const char* captionKey, float y)
{
    Panel& row = Ui::CreatePanel(parent, name, { ROW_WIDTH, ROW_HEIGHT }, MenuLook::ROW, 16, { 0, y });
    Ui::CreateLabel(row.GetGameObject(), "Caption", Ui::Key { captionKey }, 28, MenuLook::TEXT, { -ROW_WIDTH / 2 + 24, 0 },
        HorizontalAlignment::Left);
    return row.GetGameObject();
}

Ui::ButtonStyle SmallButton(float width)
{
    Ui::ButtonStyle style;
    style.size = { width, 56 };
    style.fontSize = 26;
    style.cornerRadius = 14;
    return style;
}

// The click handler keeps a handle, not a reference, so a click does nothing once the controller
// is gone.
template<typename Call>
void OnClick(Button& button, Handle<SettingSceneController> self, Call call)
{
    button.AddClickHandler([self, call] {
        if (SettingSceneController* settings = self.Get())
            call(*settings);
    });
}

} // namespace

void SettingSceneController::BuildScene(Engine&, GameObject& root)
{
    // The background takes no touches, so the menu bar built before this screen still gets them.
    Ui::CreatePanel(root, "Background", { 8000, 8000 }, MenuLook::BACKGROUND);
    Ui::CreateLabel(root, "Title", Ui::Key { "setting_title" }, 48, Color::White(), { 0, 330 });
    SettingSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<SettingSceneController>();
    const Handle<SettingSceneController> self(&controller);
    // The inner right edge, 206 for a row 460 wide. Controls are placed by their centre, so each
    // subtracts half its width: a toggle 120 wide sits at 146 and ends at 206.
    const float right = ROW_WIDTH / 2 - 24;
    float y = 240;

    GameObject& sound = CreateRow(root, "Sound", "setting_sound", y);
    Toggle& soundToggle = Ui::CreateToggle(sound, "Toggle", SmallButton(120), Ui::Key { "setting_on" }, { right - 60, 0 });
    // Set before the handler is added and without notifying, so building the screen does not
    // change the mute state.
    soundToggle.SetIsOn(true, ToggleNotify::No);
    soundToggle.AddValueChangedHandler([self](bool on) {
        if (SettingSceneController* settings = self.Get())
            settings->OnSoundTogglePressed(on);
    });
    controller.soundToggle = &soundToggle;

    y -= ROW_STEP;
    GameObject& volume = CreateRow(root, "Volume", "setting_volume", y);
    // Lower is centred at 28 and Raise at 178, with the value between them at 102.
    OnClick(Ui::CreateButton(volume, "Lower", SmallButton(56), "\u2212", { right - 178, 0 }), self,
        [](SettingSceneController& s) { s.ChangeVolume(-VOLUME_STEP); });
    controller.lbVolume = &Ui::CreateLabel(volume, "Value", std::string(), 28, Color::White(), { right - 104, 0 });
    OnClick(Ui::CreateButton(volume, "Raise", SmallButton(56), "+", { right - 28, 0 }), self,
        [](SettingSceneController& s) { s.ChangeVolume(VOLUME_STEP); });

    y -= ROW_STEP;
    GameObject& language = CreateRow(root, "Language", "setting_language", y);
    OnClick(Ui::CreateButton(language, "Choose", SmallButton(170), Ui::Key { "setting_change" }, { right - 85, 0 }), self,
        [](SettingSceneController& s) { s.OnChooseLanuageClicked(); });

    y -= ROW_STEP;
    GameObject& fullscreen = CreateRow(root, "Fullscreen", "setting_fullscreen", y);
    Toggle& fullscreenToggle = Ui::CreateToggle(fullscreen, "Toggle", SmallButton(120), Ui::Key { "setting_on" }, { right - 60, 0 });
    fullscreenToggle.AddValueChangedHandler([self](bool on) {
        if (SettingSceneController* settings = self.Get())
            settings->OnFullscreenTogglePressed(on);
    });
    controller.fullscreenToggle = &fullscreenToggle;

    y -= ROW_STEP;
    GameObject& buffer = CreateRow(root, "AudioBuffer", "setting_audio_buffer", y);
    Button& bufferButton = Ui::CreateButton(buffer, "Next", SmallButton(200), std::string(), { right - 100, 0 });
    // The buffer size is written into the button's own caption, its "text" child, which must exist
    // because the result of Find is used unchecked. It stays empty until ShowBuffer runs.
    controller.lbBuffer = bufferButton.GetGameObject().Find("text")->GetComponent<Label>();
    OnClick(bufferButton, self, [](SettingSceneController& s) { s.NextAudioBuffer(); });
    Ui::CreateLabel(root, "BufferNote", Ui::Key { "setting_audio_buffer_note" }, 20, MenuLook::HINT, { 0, y - 50 });

    // The extra 40 makes room for the note, which hangs 50 below the centre of the buffer row.
    y -= ROW_STEP + 40;
    Ui::ButtonStyle wide;
    wide.size = { ROW_WIDTH, 72 };
    Button& rate = Ui::CreateButton(root, "Rate", wide, Ui::Key { "setting_rate" }, { 0, y });
    RateButton& rateButton = rate.GetGameObject().AddComponent<RateButton>();
    rate.AddClickHandler([handle = Handle<RateButton>(&rateButton)] {
        if (RateButton* button = handle.Get())
            button->OpenExternalRatingUI();
    });

    y -= ROW_STEP;
    wide.color = MenuLook::QUIET;
    Button& request = Ui::CreateButton(root, "RequestSong", wide, Ui::Key { "setting_request_song" }, { 0, y });
    PopupButton& requestButton = request.GetGameObject().AddComponent<PopupButton>();
    // Without this the button would open the component's default, the message box.
    requestButton.popupScene = Scenes::FeedbackPopup;
    request.AddClickHandler([handle = Handle<PopupButton>(&requestButton)] {
        if (PopupButton* button = handle.Get())
            button->OpenSpecifiedPopup();
    });

    Label& version = Ui::CreateLabel(root, "Version", std::string(), 22, MenuLook::HINT, { 0, y - 70 });
    version.GetGameObject().AddComponent<VersionLabel>().lbVersion = &version;
}

void SettingSceneController::OnShown()
{
    // The saved choice is read only at the first showing; after that the toggle changes along with
    // the preference. A missing value counts as off, and not notifying keeps this from saving and
    // switching the window mode again.
    if (isFirstStart) {
        isFirstStart = false;
        if (Toggle* toggle = fullscreenToggle.Get())
            toggle->SetIsOn(GetEngine().Prefs().GetInt(Device::FULLSCREEN_PREFERENCE_KEY, 0) == 1, ToggleNotify::No);
    }
    ShowVolume();
    ShowBuffer();
}

void SettingSceneController::OnKeyBack() { SceneManager::Instance().OpenExitConfirmation(); }

// The toggle says sound on while the manager takes mute, hence the negation.
void SettingSceneController::OnSoundTogglePressed(bool on) { Singleton<Utils::AudioManager>::Instance().SetMuteSFX(!on); }

void SettingSceneController::OnChooseLanuageClicked() { SceneManager::Instance().OpenPopup(Scenes::ChooseLanguagePopUp); }

float SettingSceneController::Volume() const { return GetEngine().Prefs().GetFloat(Device::VOLUME_PREFERENCE_KEY, 1.0f); }

// From 0.7 a raise gives about 0.8, rounded to 8 tenths; from 1.0 it gives 1.1, which is clamped
// back to 1.0.
void SettingSceneController::ChangeVolume(float delta)
{
    // Whole steps, so ten presses always reach silence or full volume exactly.
    const float volume = std::clamp(std::round((Volume() + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
    Preferences& prefs = GetEngine().Prefs();
    // Stored before ShowVolume is called, since that reads the preference again. Without an audio
    // device the choice is still kept.
    prefs.SetFloat(Device::VOLUME_PREFERENCE_KEY, volume);
    prefs.Save();
    if (auto* device = GetEngine().GetService<AudioDevice>())
        device->SetMasterVolume(volume);
    ShowVolume();
}

void SettingSceneController::OnFullscreenTogglePressed(bool on)
{
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(Device::FULLSCREEN_PREFERENCE_KEY, on ? 1 : 0);
    prefs.Save();
    GetEngine().GetDevice().SetFullscreen(on);
}

int SettingSceneController::AudioBufferFrames() const
{
    const AudioDevice* device = GetEngine().GetService<AudioDevice>();
    // The saved choice comes first, then the size the device runs with, then 256 when there is no
    // device.
    return GetEngine().Prefs().GetInt(Device::AUDIO_BUFFER_PREFERENCE_KEY, device ? device->BufferFrames() : 256);
}

void SettingSceneController::NextAudioBuffer()
{
    const int current = AudioBufferFrames();
    // Finds the first choice greater than the current size, which needs BUFFER_CHOICES in
    // ascending order. 256 moves to 512, an unlisted 480 also to 512, and 1024 finds nothing and
    // goes round to 128.
    const auto* next = std::upper_bound(BUFFER_CHOICES.begin(), BUFFER_CHOICES.end(), current);
    const int chosen = next == BUFFER_CHOICES.end() ? BUFFER_CHOICES.front() : *next;
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(Device::AUDIO_BUFFER_PREFERENCE_KEY, chosen);
    prefs.Save();
    ShowBuffer();
}

int SettingSceneController::BufferLatencyMs(int frames, int frequency)
{
    // 256 frames at 48000 Hz last 5.33 ms, shown as 5. A rate of zero or less gives 0 instead of a
    // division by zero.
    return frequency > 0 ? static_cast<int>(std::lround(1000.0 * frames / frequency)) : 0;
}

void SettingSceneController::ShowVolume()
{
    // Rounded rather than cut off, so a product just under 70 still reads 70%.
    if (Label* label = lbVolume.Get())
        label->text = std::to_string(static_cast<int>(std::lround(Volume() * 100))) + "%";
}

void SettingSceneController::ShowBuffer()
{
    // Without a device the delay is worked out for 48000 Hz.
    const AudioDevice* device = GetEngine().GetService<AudioDevice>();
    const int frames = AudioBufferFrames();
    if (Label* label = lbBuffer.Get())
        label->text = std::to_string(frames) + " \u00B7 " + std::to_string(BufferLatencyMs(frames, device ? device->Frequency() : 48000)) + " ms";
}

} // namespace Velto::Pellora
