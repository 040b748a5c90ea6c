#pragma once
// An audio source attached to a scene object: one clip with its volume and loop flag, played
// and followed through a voice of the engine's audio device, plus one-shots over it. Without an
// open device (a machine with no sound) every call is accepted and nothing sounds. Turning the
// object off stops the sound, as a phone game expects when a screen is left.

#include "platform/engine/Component.h"

#include <memory>

namespace Velto::Platform {

class AudioClip;
class AudioVoice;

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    void SetVolume(float volume);
    float Volume() const { return volume; }
    void SetLoop(bool value) { loop = value; }
    bool Loop() const { return loop; }

    void Play();
    void Stop();
    void FadeOut(int milliseconds); // to silence, where the play ends
    bool IsPlaying() const;
    double Time() const; // seconds into the clip; 0 when not playing
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void OnDisable() override { Stop(); }
    const char* TypeName() const override { return "AudioSource"; }

private:
    AudioVoice* Voice();

    std::shared_ptr<const AudioClip> clip;
    float volume { 1.0f };
    bool loop { false };
    std::unique_ptr<AudioVoice> voice; // made on first use; dies with the component, before the device
};

} // namespace Velto::Platform
