#pragma once
// Audio clips loaded by resource name ("Piano/60" finds assets/Piano/60.ogg), decoded once and
// shared. An engine service next to the AudioDevice it decodes for, and made after it, so the
// engine destroys it (and the clips it holds) before the device closes.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Velto::Platform {

class AudioClip;
class AudioDevice;
class Engine;
class Resources;
struct AudioDeviceSettings;

class AudioLibrary {
public:
    AudioLibrary(AudioDevice& device, const Resources& resources) : device(device), resources(resources) {}

    // Null when there is no such resource or it cannot be decoded (logged once per name).
    std::shared_ptr<const AudioClip> Load(const std::string& name);
    // Keeps a clip decoded elsewhere (see ClipDecoder) under its resource name, so later loads
    // of that name share it; a name already loaded keeps its clip.
    std::shared_ptr<const AudioClip> Adopt(const std::string& name, std::shared_ptr<const AudioClip> clip);
    // A file outside the resources, e.g. a path in the app's packaged assets.
    std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& path);

    AudioDevice& Device() const { return device; }

private:
    AudioDevice& device;
    const Resources& resources;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
};

// Opens the audio device and attaches it and an AudioLibrary to the engine as services.
// False (and the game runs silent) when no device could be opened.
bool AttachAudio(Engine& engine, const AudioDeviceSettings& settings);

} // namespace Velto::Platform
