#pragma once
// The SettingUI screen, the fourth main tab: a scrolling list of rows in four groups. Audio:
// sound on or off, the volume, the sound card's buffer (with the delay it gives). Controls: the
// play keys of both games, the MIDI keyboards connected, the tap latency and its calibration.
// Display and accessibility: the language, full screen, high contrast, reduced motion and the
// text size. About: rating the game, asking for a song, the version. The desktop choices are
// kept in the engine's preferences; most apply at once, the buffer at the next start (the
// device opens with it) and the keys at each game's next run. Kept by the kit while hidden,
// like every screen.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <array>
#include <cstdint>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
class LocalizedLabel;
class Toggle;
} // namespace Velto::Platform

namespace Velto::Pellora {

class KeyBindingRow;
class SettingRowList;

class SettingSceneController final : public Platform::SceneController {
public:
    static constexpr std::array<int, 4> BUFFER_CHOICES { 128, 256, 512, 1024 };
    static constexpr std::array<int, 4> TEXT_SCALE_CHOICES { 100, 110, 125, 150 };
    static constexpr float VOLUME_STEP = 0.1f;
    static constexpr double MIDI_LOOK_SECONDS = 1.0;
    // The engine scene of the latency calibration, which the app registers.
    static constexpr const char* CALIBRATION_SCENE = "Calibration";

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<SettingRowList> wrapItemView;
    Platform::Handle<Platform::Toggle> soundToggle;
    Platform::Handle<Platform::Toggle> fullscreenToggle;
    Platform::Handle<Platform::Toggle> highContrastToggle;
    Platform::Handle<Platform::Toggle> reducedMotionToggle;
    Platform::Handle<Platform::Label> lbVolume;
    Platform::Handle<Platform::Label> lbBuffer;
    Platform::Handle<Platform::Label> lbTextScale;
    Platform::Handle<Platform::Label> lbMidiDevices;
    Platform::Handle<Platform::Label> lbTapOffset;
    Platform::Handle<KeyBindingRow> tileKeys;
    Platform::Handle<KeyBindingRow> timelineKeys;

    // Each time the screen is switched on: shown by the kit, or back from the calibration.
    void OnEnable() override;
    // F11 and Alt+Enter switch full screen behind the screen's back; the window's new size is
    // the sign to show the switch as it now stands.
    void OnScreenSizeChanged(Platform::Vec2 size) override;
    void OnShown() override;
    std::any Keep() const override;
    // Follows the language and MIDI keyboards plugged in or out while the screen is on show.
    void Update() override;
    // Gives up a wait for a key first; otherwise the exit question.
    void OnKeyBack() override;

    // The toggle on means sound on.
    void OnSoundTogglePressed(bool on);
    void OnChooseLanuageClicked();
    void ChangeVolume(float delta);
    void OnFullscreenTogglePressed(bool on);
    // The next buffer size of the choices, round.
    void NextAudioBuffer();
    void OnHighContrastTogglePressed(bool on);
    void OnReducedMotionTogglePressed(bool on);
    // The next text size of the choices up (+1) or down (-1), stopping at either end.
    void ChangeTextScale(int direction);
    // Leaves for the calibration scene; the kit waits switched off on this screen and comes back
    // on when the calibration is left.
    void OpenCalibration();

    float Volume() const;
    int AudioBufferFrames() const;
    // What the buffer's delay is at the device's rate, in whole milliseconds.
    static int BufferLatencyMs(int frames, int frequency);
    // The next of the choices from `current` in `direction`, or `current` at an end.
    static int NextTextScale(int current, int direction);

    const char* TypeName() const override { return "SettingSceneController"; }

private:
    // What a build for a new window shape takes over: the first row shown, the key slot waiting.
    struct Place {
        int firstShown { 0 };
        int tileSlot { -1 };
        int timelineSlot { -1 };
    };

    void ShowAll();
    void ShowToggles();
    void ShowVolume();
    void ShowBuffer();
    void ShowTextScale();
    void ShowMidiDevices();
    void ShowTapOffset();

    std::uint64_t shownLanguageRevision { 0 };
    double nextMidiLook { 0 };
};

} // namespace Velto::Pellora
