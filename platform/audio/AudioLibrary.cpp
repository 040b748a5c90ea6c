/*
 * Looks clips up in one map by key and decodes on a miss, so later calls with the same key return
 * the same pointer, null included. Nothing here removes an entry, so a decoded clip stays in
 * memory at least as long as the library.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"

namespace Velto::Platform {

std::shared_ptr<const AudioClip> AudioLibrary::Load(const std::string& name)
{
    if (auto it = clips.find(name); it != clips.end())
        return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (auto path = resources.Find(name))
        clip = AudioClip::FromFile(device, *path);
    clips.emplace(name, clip); // a failure is kept too, so it is not retried every frame
    return clip;
}

std::shared_ptr<const AudioClip> AudioLibrary::Adopt(const std::string& name, std::shared_ptr<const AudioClip> clip)
{
    // If the name is already in the map, the argument is dropped and the stored pointer comes
    // back, so callers must go on with the returned one.
    return clips.emplace(name, std::move(clip)).first->second;
}

std::shared_ptr<const AudioClip> AudioLibrary::LoadFile(const std::filesystem::path& path)
{
    // The prefix keeps paths apart from resource names in the shared map.
    const std::string key = "file:" + path.string();
    if (auto it = clips.find(key); it != clips.end())
        return it->second;
    std::shared_ptr<const AudioClip> clip = AudioClip::FromFile(device, path);
    clips.emplace(key, clip);
    return clip;
}

bool AttachAudio(Engine& engine, const AudioDeviceSettings& settings)
{
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(settings);
    if (!device)
        return false;
    AudioDevice& ref = engine.SetService(std::move(device));
    engine.SetService(std::make_unique<AudioLibrary>(ref, engine.GetResources()));
    return true;
}

} // namespace Velto::Platform
