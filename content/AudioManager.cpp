/*
 * Loads short sounds, hands out integer ids for them and plays them through either a native sound
 * pool or a fixed set of engine audio sources. The load and play calls initialize on first use,
 * which reads the preference that picks the back end. Ids belong to the back end that issued them:
 * a pool id goes back to the pool, while an audio source id is a position in cachedSound. Held
 * notes return a handle, which a later fade-out checks against the play count of its voice.
 */
#include "content/AudioManager.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Velto::Utils {

using namespace Velto::Platform;

AudioManager::AudioManager() { cachedSound.reserve(100); }

// Defined here because the header only forward-declares SoundPool, and unique_ptr needs the
// complete type to delete it.
AudioManager::~AudioManager() = default;

void AudioManager::Initialize()
{
    if (!bgmPlayer)
        bgmPlayer = &GetGameObject().AddComponent<AudioSource>();
    bestPerformance = GetEngine().Prefs().GetInt(AUDIO_TYPE, 0) == 1;
    InitAudioControllWithDevice();
}

void AudioManager::InitAudioControllWithDevice()
{
    if (bestPerformance) {
        MakeAudioSource();
    } else if (AudioDevice* device = GetEngine().GetService<AudioDevice>()) {
        soundPool = std::make_unique<SoundPool>(*device, maxSFXStream);
    }
    // Set even when there is no audio device, so later calls do not initialize again; soundPool
    // then stays null and plays through it are skipped.
    isInitialized = true;
}

void AudioManager::MakeAudioSource()
{
    for (AudioSource* player : sfxPlayers)
        GetEngine().Destroy(*player);
    sfxPlayers.clear();
    for (int i = 0; i < maxSFXStream; ++i) {
        AudioSource& voice = GetGameObject().AddComponent<AudioSource>();
        voice.SetVolume(m_Volume);
        sfxPlayers.push_back(&voice);
    }
}

void AudioManager::SetVolume(float volume)
{
    m_Volume = volume;
    if (!isInitialized)
        return;
    if (bgmPlayer)
        bgmPlayer->SetVolume(volume);
    SetSFXVolume(volume);
}

void AudioManager::SetSFXVolume(float volume)
{
    for (AudioSource* player : sfxPlayers)
        player->SetVolume(volume);
}

int AudioManager::LoadSound(const std::string& soundPath)
{
    if (!isInitialized)
        Initialize();
    AudioLibrary* library = GetEngine().GetService<AudioLibrary>();
    std::shared_ptr<const AudioClip> clip = library ? library->Load(soundPath) : nullptr;
    if (!clip)
        return -1;
    // The id is the clip's position, so entries must not be removed or reordered while ids are in
    // use. Loading one path twice gives two ids.
    cachedSound.push_back(std::move(clip));
    return static_cast<int>(cachedSound.size()) - 1;
}

// Failure values differ by back end: -1 with audio sources, where 0 is the first cached clip, and
// 0 when there is no pool.
int AudioManager::AddSound(const std::string& soundPath, std::shared_ptr<const Platform::AudioClip> clip)
{
    if (!isInitialized)
        Initialize();
    if (bestPerformance) {
        if (!clip)
            return -1;
        // The library shares the clip with everything else that loads the same name.
        if (AudioLibrary* library = GetEngine().GetService<AudioLibrary>())
            clip = library->Adopt(soundPath, std::move(clip));
        cachedSound.push_back(std::move(clip));
        return static_cast<int>(cachedSound.size()) - 1;
    }
    return soundPool ? soundPool->Add(std::move(clip)) : 0;
}

int AudioManager::LoadSoundForAndroid(const std::string& soundPath)
{
    if (!isInitialized)
        Initialize();
    if (!soundPool)
        return 0;
    std::string path = soundPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    auto file = GetEngine().GetResources().Find(path);
    return file ? soundPool->Load(*file) : 0;
}

void AudioManager::PlaySound(int id, float volume)
{
    if (!isInitialized)
        Initialize();
    // With a master volume of 0.7, a request of 0.5 plays at 0.35, and -1 plays at 0.7 itself.
    const float effective = EffectiveVolume(volume);
    if (bestPerformance)
        PlayWithAudioSource(id, effective);
    else if (soundPool)
        soundPool->Play(id, effective, effective, 1, 0, 1.0f);
}

AudioManager::HeldSound AudioManager::PlayHeldSound(int id, float volume)
{
    if (!isInitialized)
        Initialize();
    const float effective = EffectiveVolume(volume);
    HeldSound held;
    if (!bestPerformance) {
        held.stream = soundPool ? soundPool->Play(id, effective, effective, 1, 0, 1.0f) : 0;
        return held;
    }
    held.source = PlayOnSource(id, effective);
    // Read after PlayOnSource has raised the count, so the number names this very play.
    if (held.source >= 0)
        held.play = sourcePlays[static_cast<std::size_t>(held.source)];
    return held;
}

void AudioManager::FadeOutSound(const HeldSound& sound, int milliseconds)
{
    if (sound.stream != 0 && soundPool)
        soundPool->FadeOut(sound.stream, milliseconds);
    const auto source = static_cast<std::size_t>(sound.source);
    // If a handle holds play 7 of voice 2 and that voice is then reused, its count becomes 8 and
    // the fade is skipped, leaving the newer note alone.
    if (sound.source >= 0 && source < sfxPlayers.size() && source < sourcePlays.size() && sourcePlays[source] == sound.play)
        sfxPlayers[source]->FadeOut(milliseconds);
}

void AudioManager::PlayWithAudioSource(int id, float volume) { PlayOnSource(id, volume); }

int AudioManager::PlayOnSource(int id, float volume)
{
    if (id < 0 || id >= static_cast<int>(cachedSound.size()) || sfxPlayers.empty())
        return -1;
    AudioSource* chosen = nullptr;
    for (AudioSource* player : sfxPlayers)
        if (!player->IsPlaying()) {
            chosen = player;
            break;
        }
    if (!chosen) {
        // Every voice is busy: the one that has played longest gives way to the new note.
        chosen = sfxPlayers.front();
        // With positions 1.2, 3.4 and 0.5 the second voice is taken; on a tie the earlier one is.
        for (AudioSource* player : sfxPlayers)
            if (player->Time() > chosen->Time())
                chosen = player;
        chosen->Stop();
    }
    chosen->SetClip(cachedSound[static_cast<std::size_t>(id)]);
    chosen->SetVolume(volume);
    chosen->Play();
    const auto place = static_cast<std::size_t>(std::find(sfxPlayers.begin(), sfxPlayers.end(), chosen) - sfxPlayers.begin());
    // Keeps existing counts and starts added ones at zero, so a voice's first play is number 1.
    sourcePlays.resize(sfxPlayers.size());
    ++sourcePlays[place];
    return static_cast<int>(place);
}

} // namespace Velto::Utils
