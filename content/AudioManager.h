#pragma once
// The game's sound output: owns the back end that plays piano samples and the master volume.
// Two back ends exist, chosen once per run by the preference "onbestperforment": the device's
// native sound pool (the default) or a few engine audio sources with voice stealing. A single
// instance for the whole run of the app, reached through Singleton<AudioManager>.

#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {
class AudioClip;
class AudioSource;
class SoundPool;
} // namespace Velto::Platform

namespace Velto::Utils {

class AudioManager final : public Platform::Component {
public:
    static constexpr const char* AUDIO_TYPE = "onbestperforment";

    AudioManager();
    ~AudioManager() override;

    void Initialize();
    void InitAudioControllWithDevice();
    void MakeAudioSource();

    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    void SetSFXVolume(float volume);
    bool MuteSFX() const { return muteSFX; }
    void SetMuteSFX(bool mute) { muteSFX = mute; }

    int LoadSound(const std::string& soundPath);
    int LoadSoundForAndroid(const std::string& soundPath);
    // A clip decoded off the main thread, kept by the chosen back end: an id as LoadSound
    // (audio sources) or LoadSoundForAndroid (sound pool) gives for the same file.
    // `soundPath` is the clip's resource name ("Piano/60").
    int AddSound(const std::string& soundPath, std::shared_ptr<const Platform::AudioClip> clip);
    void PlaySound(int id, float volume);
    void PlayWithAudioSource(int id, float volume);

    // A note that sounds until it is let go, as a key held on a piano. The handle names the play
    // itself, so letting go of a note whose voice has since gone to another ends nothing.
    struct HeldSound {
        int stream { 0 };         // the sound pool's stream
        int source { -1 };        // else the engine voice, by its place in sfxPlayers,
        std::uint64_t play { 0 }; // and which of that voice's plays
    };
    HeldSound PlayHeldSound(int id, float volume);
    // Lowers the held note to silence over `milliseconds`, as a damper does.
    void FadeOutSound(const HeldSound& sound, int milliseconds);

    bool IsInitialized() const { return isInitialized; }
    bool BestPerformance() const { return bestPerformance; }
    const std::vector<Platform::AudioSource*>& SfxPlayers() const { return sfxPlayers; }
    const char* TypeName() const override { return "AudioManager"; }

    // Fields in their declared order. The audio sources are components of this manager's own
    // object, so they live exactly as long as it does.
    Platform::AudioSource* bgmPlayer { nullptr };
    std::vector<Platform::AudioSource*> sfxPlayers;
    int maxSFXStream { 5 };
    bool isInitialized { false };
    std::vector<std::shared_ptr<const Platform::AudioClip>> cachedSound;
    bool bestPerformance { false };
    bool cancelSound { false };
    float m_Volume { 0.7f };

private:
    float EffectiveVolume(float volume) const { return volume == -1.0f ? m_Volume : m_Volume * volume; }
    // The voice's place in sfxPlayers, or -1 when nothing could play.
    int PlayOnSource(int id, float volume);

    bool muteSFX { false };
    std::vector<std::uint64_t> sourcePlays;         // plays started on each of sfxPlayers
    std::unique_ptr<Platform::SoundPool> soundPool; // the native back end; null without a device
};

} // namespace Velto::Utils
