#pragma once
// The game's sound output: owns the back end that plays piano samples and the master volume.
// Two back ends exist, chosen once per run by the preference "onbestperforment": the device's
// native sound pool (the default) or a few engine audio sources with voice stealing. A single
// instance for the whole run of the app, reached through Singleton<AudioManager>.

#include "platform/engine/Component.h"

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
    bool muteSFX { false };
    std::unique_ptr<Platform::SoundPool> soundPool; // the native back end; null without a device
};

} // namespace Velto::Utils
