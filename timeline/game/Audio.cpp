/*
 * Plays interface sounds by looking a key's name up in the list read from the asset, fetching its
 * clip through a cache and handing it to one of two players. OnInitialized makes those players, so
 * until it has run the static calls find no player and do nothing. The players are held by handles
 * and asked for anew at each use, since the engine may have removed them.
 */
#include "timeline/game/Audio.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace Ovo {

using namespace Velto::Platform;

const char* Name(AudioList key)
{
    switch (key) {
    case AudioList::Btn: return "Btn";
    case AudioList::HubMusic: return "HubMusic";
    }
    // Reached only by a value outside the enumeration. The names above must equal the "key" texts
    // in the asset, or Play finds no entry.
    return "";
}

namespace {

Handle<AudioSource> MakePlayer(const char* name)
{
    Engine& engine = CurrentEngine();
    GameObject& object = engine.CreateObject(name);
    engine.DontDestroyOnLoad(object);
    return Handle<AudioSource>(&object.AddComponent<AudioSource>());
}

} // namespace

void Audio::OnInitialized()
{
    ScriptableSingleton::OnInitialized();
    // The editor's player templates are not part of this game: plain players are made.
    soundEffectPlayer = MakePlayer("SoundEffect");
    backgroundMusicPlayer = MakePlayer("BackgroundMusic");
    if (AudioSource* music = backgroundMusicPlayer.Get())
        music->SetLoop(true);
}

AudioSource* Audio::soundEffect()
{
    const Audio* audio = IsInitialized() ? instance() : nullptr;
    return audio ? audio->soundEffectPlayer.Get() : nullptr;
}

AudioSource* Audio::backgroundMusic()
{
    const Audio* audio = IsInitialized() ? instance() : nullptr;
    return audio ? audio->backgroundMusicPlayer.Get() : nullptr;
}

std::shared_ptr<const AudioClip> Audio::Clip(const AudioData& entry)
{
    // The cache is keyed by clip name, so entries that share a clip load it once. A null result is
    // stored too, and a clip that failed to load is not asked for again.
    for (const auto& [name, clip] : loaded)
        if (name == entry.clip)
            return clip;
    auto* library = CurrentEngine().GetService<AudioLibrary>();
    std::shared_ptr<const AudioClip> clip = library ? library->Load(entry.clip) : nullptr;
    loaded.emplace_back(entry.clip, clip);
    return clip;
}

void Audio::Play(AudioList key, AudioCategory category)
{
    Audio* audio = IsInitialized() ? instance() : nullptr;
    if (!audio)
        return;
    const std::string name = Name(key);
    // The first entry with the key decides; later duplicates are not reached, even if its clip is
    // null.
    for (const AudioData& entry : audio->audioList) {
        if (entry.key != name)
            continue;
        std::shared_ptr<const AudioClip> clip = audio->Clip(entry);
        if (!clip)
            return;
        if (category == AudioCategory::SoundEffect) {
            if (AudioSource* player = soundEffect())
                player->PlayOneShot(clip, entry.volume);
        } else if (category == AudioCategory::BackgroundMusic) {
            // Asking for the music that is already set does not restart it: a playing track runs
            // on, and a stopped one is started again with the volume it had.
            if (AudioSource* player = backgroundMusic(); player && player->Clip() != clip) {
                player->SetClip(clip);
                player->SetVolume(entry.volume);
                player->Play();
            } else if (player && !player->IsPlaying()) {
                player->Play();
            }
        }
        return;
    }
}

void Audio::StopBackgroundMusic()
{
    if (AudioSource* player = backgroundMusic())
        player->Stop();
}

void Audio::ReadAsset(const Json& asset)
{
    // Missing fields get defaults, an empty name or full volume, and entries are added behind
    // those already in the list.
    for (const Json& entry : asset.value("audioList", Json::array()))
        audioList.push_back({ entry.value("key", std::string()), entry.value("clip", std::string()), entry.value("volume", 1.0f) });
}

} // namespace Ovo
