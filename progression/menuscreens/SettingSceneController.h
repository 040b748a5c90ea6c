#pragma once
// The SettingUI screen, the fourth main tab: sound on or off, the volume, the language, full
// screen, the sound card's buffer (with the delay it gives), rating the game, asking for a song,
// and the version. The desktop choices are kept in the engine's preferences; the volume and
// full screen apply at once, the buffer at the next start (the device opens with it).
// Kept by the kit while hidden, like every screen.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <array>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
class Toggle;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SettingSceneController final : public Platform::SceneController {
public:
    static constexpr std::array<int, 4> BUFFER_CHOICES { 128, 256, 512, 1024 };
    static constexpr float VOLUME_STEP = 0.1f;

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<Platform::Toggle> soundToggle;
    Platform::Handle<Platform::Toggle> fullscreenToggle;
    Platform::Handle<Platform::Label> lbVolume;
    Platform::Handle<Platform::Label> lbBuffer;
    bool isFirstStart { true };

    void OnShown() override;
    void OnKeyBack() override;

    // The toggle on means sound on.
    void OnSoundTogglePressed(bool on);
    void OnChooseLanuageClicked();
    void ChangeVolume(float delta);
    void OnFullscreenTogglePressed(bool on);
    // The next buffer size of the choices, round.
    void NextAudioBuffer();

    float Volume() const;
    int AudioBufferFrames() const;
    // What the buffer's delay is at the device's rate, in whole milliseconds.
    static int BufferLatencyMs(int frames, int frequency);

    const char* TypeName() const override { return "SettingSceneController"; }

private:
    void ShowVolume();
    void ShowBuffer();
};

} // namespace Velto::Pellora
