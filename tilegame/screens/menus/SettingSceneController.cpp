/*
 * Connects the settings screen's controls to the places where the settings live: the engine's
 * preferences, its accessibility choices, the audio manager and the devices. The handlers write a
 * choice there, and the Show methods read it back into the toggles and labels, so the screen holds
 * no copy of a setting that could go stale. Its own state is only the language revision last shown
 * and the time of the next look for MIDI keyboards, which Update checks. When the screen is
 * rebuilt for a new window shape, Keep hands the scroll position and any waiting key slot to
 * OnShown.
 */
#include "tilegame/screens/menus/SettingSceneController.h"

#include "content/AudioManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/menus/KeyBindingRow.h"
#include "tilegame/screens/menus/SettingRowList.h"

#include <algorithm>
#include <cmath>

namespace Velto::Pellora {

using namespace Platform;

void SettingSceneController::OnEnable() { ShowAll(); }

void SettingSceneController::OnScreenSizeChanged(Vec2) { ShowToggles(); }

void SettingSceneController::OnShown()
{
    ShowAll();
    // Built again for a new window shape: the rows open where the player had them, and a key
    // slot waiting for its key waits on.
    const auto* kept = std::any_cast<Place>(&Kept());
    // The pointer form of any_cast gives null when nothing was kept or it holds another type, so
    // an ordinary showing ends here. Keep must go on returning exactly a Place.
    if (!kept)
        return;
    if (const SettingRowList* rows = wrapItemView.Get())
        rows->List().ScrollToIndex(kept->firstShown);
    // A slot of -1 means that row was not waiting for a key, so it is left alone.
    for (const auto& [row, slot] : { std::pair { tileKeys, kept->tileSlot }, std::pair { timelineKeys, kept->timelineSlot } })
        if (KeyBindingRow* keys = row.Get(); keys && slot >= 0)
            keys->Listen(slot);
}

// A row or list that is gone leaves its default in Place: the top of the list, and no slot
// waiting.
std::any SettingSceneController::Keep() const
{
    Place place;
    if (const SettingRowList* rows = wrapItemView.Get())
        place.firstShown = rows->List().FirstShownIndex();
    if (const KeyBindingRow* keys = tileKeys.Get())
        place.tileSlot = keys->ListeningSlot();
    if (const KeyBindingRow* keys = timelineKeys.Get())
        place.timelineSlot = keys->ListeningSlot();
    return place;
}

void SettingSceneController::Update()
{
    // This has to be the clock ShowMidiDevices sets nextMidiLook from. That time starts at 0, so
    // the first look is due at once.
    const double now = GetEngine().GetTime().unscaledTime;
    if (now >= nextMidiLook)
        ShowMidiDevices();
    if (Localization::Of(GetEngine()).Revision() != shownLanguageRevision) {
        ShowMidiDevices();
        ShowTapOffset();
    }
}

// Reads everything again from its source, as any of it may have changed while the screen was
// switched off.
void SettingSceneController::ShowAll()
{
    ShowToggles();
    ShowVolume();
    ShowBuffer();
    ShowTextScale();
    ShowMidiDevices();
    ShowTapOffset();
    for (const Handle<KeyBindingRow>& row : { tileKeys, timelineKeys })
        if (KeyBindingRow* keys = row.Get())
            keys->ShowKeys();
}

// One press does one thing: the first row found waiting gives up its wait, and the exit question
// is left for a later press.
void SettingSceneController::OnKeyBack()
{
    for (const Handle<KeyBindingRow>& row : { tileKeys, timelineKeys })
        if (KeyBindingRow* keys = row.Get(); keys && keys->Listening()) {
            keys->Cancel();
            return;
        }
    SceneManager::Instance().OpenExitConfirmation();
}

// The audio manager keeps the opposite flag, muted rather than on, so the value is turned round
// here and again in ShowToggles.
void SettingSceneController::OnSoundTogglePressed(bool on) { Singleton<Utils::AudioManager>::Instance().SetMuteSFX(!on); }

void SettingSceneController::OnChooseLanuageClicked() { SceneManager::Instance().OpenPopup(Scenes::ChooseLanguagePopUp); }

// Full volume until the player has chosen one. ChangeVolume steps from this stored value, not from
// what the device reports.
float SettingSceneController::Volume() const { return GetEngine().Prefs().GetFloat(Device::VOLUME_PREFERENCE_KEY, 1.0f); }

void SettingSceneController::ChangeVolume(float delta)
{
    // Whole steps, so ten presses always reach silence or full volume exactly.
    const float volume = std::clamp(std::round((Volume() + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
    // The choice is saved even when there is no audio device to apply it to. A step past an end
    // has already been clamped: 1.0 + 0.1 is stored as 1.0.
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetFloat(Device::VOLUME_PREFERENCE_KEY, volume);
    prefs.Save();
    if (auto* device = GetEngine().GetService<AudioDevice>())
        device->SetMasterVolume(volume);
    ShowVolume();
}

void SettingSceneController::OnFullscreenTogglePressed(bool on)
{
    // Stored before the window changes, because ShowToggles reads the preference: if the size
    // change is reported during SetFullscreen, the toggle already shows the new state.
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(Device::FULLSCREEN_PREFERENCE_KEY, on ? 1 : 0);
    prefs.Save();
    GetEngine().GetDevice().SetFullscreen(on);
}

// The stored choice comes before the size the device is running with, so a new choice shows at
// once although the device still uses the old one. With neither, 256 is assumed.
int SettingSceneController::AudioBufferFrames() const
{
    const AudioDevice* device = GetEngine().GetService<AudioDevice>();
    return GetEngine().Prefs().GetInt(Device::AUDIO_BUFFER_PREFERENCE_KEY, device ? device->BufferFrames() : 256);
}

// Finds the first choice larger than the current size, which needs BUFFER_CHOICES in ascending
// order. 256 goes to 512, a size between choices such as 300 also goes to 512, and 1024 or more
// wraps round to 128. The open device is not touched.
void SettingSceneController::NextAudioBuffer()
{
    const int current = AudioBufferFrames();
    const auto* next = std::upper_bound(BUFFER_CHOICES.begin(), BUFFER_CHOICES.end(), current);
    const int chosen = next == BUFFER_CHOICES.end() ? BUFFER_CHOICES.front() : *next;
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(Device::AUDIO_BUFFER_PREFERENCE_KEY, chosen);
    prefs.Save();
    ShowBuffer();
}

// 256 frames at 48000 Hz are 5.33 ms, given as 5. A frequency of zero or less gives 0 instead of a
// division by zero.
int SettingSceneController::BufferLatencyMs(int frames, int frequency)
{
    return frequency > 0 ? static_cast<int>(std::lround(1000.0 * frames / frequency)) : 0;
}

// The choices are set as a whole, so the current ones are copied and one field changed; the other
// choices keep their values.
void SettingSceneController::OnHighContrastTogglePressed(bool on)
{
    Accessibility chosen = GetEngine().GetAccessibility();
    chosen.highContrast = on;
    GetEngine().SetAccessibility(chosen);
}

void SettingSceneController::OnReducedMotionTogglePressed(bool on)
{
    Accessibility chosen = GetEngine().GetAccessibility();
    chosen.reducedMotion = on;
    GetEngine().SetAccessibility(chosen);
}

// Needs TEXT_SCALE_CHOICES in ascending order. From 120, up gives 125 and down gives 110; from
// 125, down gives 110, since lower_bound stops on 125 itself and the entry before it is taken. At
// 150, up stays at 150. Any direction that is not positive counts as down.
int SettingSceneController::NextTextScale(int current, int direction)
{
    // A size between the choices (written by hand) steps to the nearest choice that way.
    if (direction > 0) {
        const auto* next = std::upper_bound(TEXT_SCALE_CHOICES.begin(), TEXT_SCALE_CHOICES.end(), current);
        return next == TEXT_SCALE_CHOICES.end() ? current : *next;
    }
    const auto* below = std::lower_bound(TEXT_SCALE_CHOICES.begin(), TEXT_SCALE_CHOICES.end(), current);
    return below == TEXT_SCALE_CHOICES.begin() ? current : *(below - 1);
}

void SettingSceneController::ChangeTextScale(int direction)
{
    Accessibility chosen = GetEngine().GetAccessibility();
    const int next = NextTextScale(chosen.textScalePercent, direction);
    // At either end the size comes back unchanged, and the engine is not asked to apply the same
    // choices again.
    if (next != chosen.textScalePercent) {
        chosen.textScalePercent = next;
        GetEngine().SetAccessibility(chosen);
    }
    ShowTextScale();
}

void SettingSceneController::OpenCalibration()
{
    Engine& engine = GetEngine();
    // Checked before the kit is switched off; otherwise a build without the scene would leave the
    // player with no menus and nothing in their place.
    if (!engine.HasScene(CALIBRATION_SCENE)) {
        Log::Warning("No latency calibration in this build: the scene \"" + std::string(CALIBRATION_SCENE) + "\" is not registered");
        return;
    }
    // The kit and this screen survive the scene load switched off, so nothing of the menus shows
    // or takes touches over the calibration; leaving it switches the kit back on, here.
    SceneManager::Instance().Kit().GetGameObject().SetActive(false);
    engine.LoadScene(CALIBRATION_SCENE);
}

// Sets each toggle with ToggleNotify::No, because this only shows the state: a notification would
// treat it as a press and write the setting again.
void SettingSceneController::ShowToggles()
{
    if (Toggle* toggle = soundToggle.Get())
        toggle->SetIsOn(!Singleton<Utils::AudioManager>::Instance().MuteSFX(), ToggleNotify::No);
    if (Toggle* toggle = fullscreenToggle.Get())
        toggle->SetIsOn(GetEngine().Prefs().GetInt(Device::FULLSCREEN_PREFERENCE_KEY, 0) == 1, ToggleNotify::No);
    const Accessibility& chosen = GetEngine().GetAccessibility();
    if (Toggle* toggle = highContrastToggle.Get())
        toggle->SetIsOn(chosen.highContrast, ToggleNotify::No);
    if (Toggle* toggle = reducedMotionToggle.Get())
        toggle->SetIsOn(chosen.reducedMotion, ToggleNotify::No);
}

void SettingSceneController::ShowVolume()
{
    // Rounded, not cut off, so a float slightly under a whole percent does not show one too low.
    if (Label* label = lbVolume.Get())
        label->text = std::to_string(static_cast<int>(std::lround(Volume() * 100))) + "%";
}

void SettingSceneController::ShowBuffer()
{
    const AudioDevice* device = GetEngine().GetService<AudioDevice>();
    const int frames = AudioBufferFrames();
    // The delay pairs the chosen size with the rate of the device now open, or 48000 without one.
    // A choice of 512 at 48000 reads 512 and 11 ms.
    if (Label* label = lbBuffer.Get())
        label->text = std::to_string(frames) + " \u00B7 " + std::to_string(BufferLatencyMs(frames, device ? device->Frequency() : 48000)) + " ms";
}

void SettingSceneController::ShowTextScale()
{
    if (Label* label = lbTextScale.Get())
        label->text = std::to_string(GetEngine().GetAccessibility().textScalePercent) + "%";
}

void SettingSceneController::ShowMidiDevices()
{
    Label* label = lbMidiDevices.Get();
    if (!label)
        return;
    // Set ahead of the early returns below, so the next look waits MIDI_LOOK_SECONDS whether or
    // not a keyboard is found.
    nextMidiLook = GetEngine().GetTime().unscaledTime + MIDI_LOOK_SECONDS;
    const Localization& texts = Localization::Of(GetEngine());
    shownLanguageRevision = texts.Revision();
    const MidiInput* midi = MidiInput::Find(GetEngine());
    if (!midi || !midi->HasSequencer()) {
        label->text = texts.Get("setting_midi_no_sequencer");
        return;
    }
    const std::vector<std::string> devices = midi->OpenDevices();
    if (devices.empty()) {
        label->text = texts.Get("setting_midi_none");
        return;
    }
    std::string names;
    // The comma goes in front of every name but the first, so two devices read "A, B".
    for (const std::string& device : devices)
        names += (names.empty() ? "" : ", ") + device;
    label->text = names;
}

void SettingSceneController::ShowTapOffset()
{
    Label* label = lbTapOffset.Get();
    if (!label)
        return;
    const Localization& texts = Localization::Of(GetEngine());
    shownLanguageRevision = texts.Revision();
    const Preferences& prefs = GetEngine().Prefs();
    // Asked separately from the offset's value, so a measured offset of 0 still shows as a number
    // and not as missing calibration.
    if (!TimelineSettings::Calibrated(prefs)) {
        label->text = texts.Get("setting_latency_none");
        return;
    }
    label->text = texts.Format(TimelineSettings::OFFSET_TEXT_KEY, SignedMs(TimelineSettings::OffsetMs(prefs)));
}

} // namespace Velto::Pellora
