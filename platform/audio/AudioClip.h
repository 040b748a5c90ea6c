#pragma once
// A sound decoded once into the device's own format (16-bit, the device's rate and channel
// count), ready to be mixed without further work. Resources, voices and sound pools share a
// clip through shared_ptr: a clip lives until the last of them lets go, so a voice never
// plays memory that has been freed. A clip must not outlive the AudioDevice it was decoded for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace Velto::Platform {

class AudioDevice;

class AudioClip {
public:
    // OGG Vorbis or WAV. Null, with an error logged, when the data cannot be read or decoded.
    static std::shared_ptr<AudioClip> FromFile(const AudioDevice& device, const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromBytes(const AudioDevice& device, std::span<const std::byte> bytes, std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    double Length() const { return static_cast<double>(Frames()) / frequency; }
    std::int64_t Frames() const;
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    // Interleaved samples, Frames() * Channels() of them.
    std::span<const std::int16_t> Samples() const;
    std::size_t DecodedBytes() const;

    // The same sound played `rate` times as fast (higher and shorter above 1), resampled back
    // to the device's rate. Null, with an error logged, when rate is not positive.
    std::shared_ptr<AudioClip> Resampled(double rate) const;

    // For the mixer channels only.
    Mix_Chunk* Chunk() const { return chunk; }

private:
    AudioClip(Mix_Chunk* chunk, std::string name, int frequency, int channels);
    static std::shared_ptr<AudioClip> Decode(const AudioDevice& device, void* source, std::string name);

    Mix_Chunk* chunk;
    std::string name;
    int frequency;
    int channels;
};

} // namespace Velto::Platform
