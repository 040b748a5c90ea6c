#pragma once
// A sound decoded once into the device's sample format (16-bit at the device's rate), ready to
// be mixed without further work. A mono sound stays mono, half the memory of its stereo copy:
// the mixer channel that plays it spreads each sample to every side of the device as it mixes
// (see MixChannels). Resources, voices and sound pools share a clip through shared_ptr: a clip
// lives until the last of them lets go, so a voice never plays memory that has been freed. A
// clip must not outlive the AudioDevice it was decoded for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Velto::Platform {

class AudioDevice;

class AudioClip {
public:
    // OGG Vorbis or WAV. Null, with an error logged, when the data cannot be read or decoded.
    // Safe to call from several threads at once: a decode shares no state with any other.
    static std::shared_ptr<AudioClip> FromFile(const AudioDevice& device, const std::filesystem::path& path);
    // The same without the log line: null with `failure` set to what it would have said.
    static std::shared_ptr<AudioClip> TryFromFile(const AudioDevice& device, const std::filesystem::path& path, std::string& failure);
    static std::shared_ptr<AudioClip> FromBytes(const AudioDevice& device, std::span<const std::byte> bytes, std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    double Length() const { return static_cast<double>(Frames()) / frequency; }
    std::int64_t Frames() const { return frames; }
    int Frequency() const { return frequency; }
    // 1 for a mono sound on a stereo device, else the device's channel count.
    int Channels() const { return channels; }
    // Whether the mixer must spread the samples to the device's sides.
    bool IsMono() const { return !mono.empty(); }
    // Interleaved samples, Frames() * Channels() of them.
    std::span<const std::int16_t> Samples() const;
    std::size_t DecodedBytes() const { return Samples().size_bytes(); }

    // The same sound played `rate` times as fast (higher and shorter above 1), resampled back
    // to the device's rate. Null, with an error logged, when rate is not positive.
    std::shared_ptr<AudioClip> Resampled(double rate) const;

    // For the mixer channels only. A mono clip's chunk has the device's layout and length but
    // holds shared silence; the channel playing it writes the real samples over its copy.
    Mix_Chunk* Chunk() const { return chunk; }

private:
    AudioClip(const AudioDevice& device, Mix_Chunk* chunk, std::string name, int channels);
    static std::shared_ptr<AudioClip> Decode(const AudioDevice& device, std::span<const std::byte> bytes, std::string name, std::string& reason);
    static std::shared_ptr<AudioClip> FromMono(const AudioDevice& device, std::vector<std::int16_t> samples, std::string name);

    const AudioDevice& device;
    Mix_Chunk* chunk;
    std::string name;
    int frequency;
    int channels;
    std::int64_t frames;
    std::vector<std::int16_t> mono;             // a mono clip's samples; empty otherwise
    std::shared_ptr<const std::byte[]> silence; // what a mono clip's chunk points at
};

} // namespace Velto::Platform
