#pragma once
// The framework's sounds for the interface: a list of named clips (the data asset "Audio") and
// two players that survive scene loads, one for sound effects and one for background music.
// AudioInitiator, put in the first scene, initialises it once.
//
//     Ovo::Audio::Play(Ovo::AudioList::Btn, Ovo::AudioCategory::SoundEffect);   // the click

#include "platform/engine/Object.h"
#include "timeline/framework/ScriptableSingleton.h"
#include "timeline/framework/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {
class AudioClip;
class AudioSource;
} // namespace Velto::Platform

namespace Ovo {

enum class AudioList { Btn = 0, HubMusic = 1 };
enum class AudioCategory { SoundEffect = 0, BackgroundMusic = 1 };

const char* Name(AudioList key);

struct AudioData {
    std::string key;
    std::string clip; // an audio resource name
    float volume { 1 };
};

class Audio final : public ScriptableSingleton<Audio> {
public:
    std::vector<AudioData> audioList;

    static void Play(AudioList key, AudioCategory category);
    static void StopBackgroundMusic();
    // The players, once initialised (null before, or after the engine took them down).
    static Velto::Platform::AudioSource* soundEffect();
    static Velto::Platform::AudioSource* backgroundMusic();

    void OnInitialized() override;
    void ReadAsset(const Json& asset) override;

private:
    std::shared_ptr<const Velto::Platform::AudioClip> Clip(const AudioData& entry);

    Velto::Platform::Handle<Velto::Platform::AudioSource> soundEffectPlayer;
    Velto::Platform::Handle<Velto::Platform::AudioSource> backgroundMusicPlayer;
    std::vector<std::pair<std::string, std::shared_ptr<const Velto::Platform::AudioClip>>> loaded;
};

class AudioInitiator final : public ManagerSingleton<AudioInitiator> {
protected:
    void OnSingletonAwake() override
    {
        if (Audio::instance())
            Audio::Init();
    }
};

} // namespace Ovo
