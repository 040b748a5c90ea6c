#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Velto::Platform {

namespace {

constexpr int BYTES_PER_SAMPLE = 2;
constexpr int RESAMPLE_PADDING_FRAMES = 8192;

void LogFailure(const std::string& what, const std::string& name, const char* reason)
{
    Log::Error("Audio: could not " + what + " clip " + name + ": " + reason);
}

} // namespace

AudioClip::AudioClip(Mix_Chunk* chunk, std::string name, int frequency, int channels)
    : chunk(chunk)
    , name(std::move(name))
    , frequency(frequency)
    , channels(channels)
{
}

// Freeing the chunk first stops any mixer channel that still plays it.
AudioClip::~AudioClip() { Mix_FreeChunk(chunk); }

std::shared_ptr<AudioClip> AudioClip::FromFile(const AudioDevice& device, const std::filesystem::path& path)
{
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (source == nullptr) {
        LogFailure("open", path.string(), SDL_GetError());
        return nullptr;
    }
    return Decode(device, source, path.string());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const AudioDevice& device, std::span<const std::byte> bytes, std::string name)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        LogFailure("decode", name, bytes.empty() ? "no data" : "too large");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        LogFailure("decode", name, SDL_GetError());
        return nullptr;
    }
    return Decode(device, source, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Decode(const AudioDevice& device, void* source, std::string name)
{
    // The mixer decodes and converts to the device's format in one go, and closes the source.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(static_cast<SDL_RWops*>(source), 1);
    if (chunk == nullptr) {
        LogFailure("decode", name, Mix_GetError());
        return nullptr;
    }
    const Uint32 frameBytes = static_cast<Uint32>(BYTES_PER_SAMPLE * device.OutputChannels());
    chunk->alen -= chunk->alen % frameBytes; // a torn last frame would make the mixer refuse the chunk
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        LogFailure("decode", name, "it holds no audio");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, std::move(name), device.Frequency(), device.OutputChannels()));
}

std::int64_t AudioClip::Frames() const { return chunk->alen / (BYTES_PER_SAMPLE * channels); }

std::span<const std::int16_t> AudioClip::Samples() const
{
    return { reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / BYTES_PER_SAMPLE };
}

std::size_t AudioClip::DecodedBytes() const { return chunk->alen; }

std::shared_ptr<AudioClip> AudioClip::Resampled(double rate) const
{
    const double sourceRate = std::round(frequency * rate);
    if (!(sourceRate >= 1.0 && sourceRate <= INT_MAX)) {
        LogFailure("resample", name, ("bad rate " + std::to_string(rate)).c_str());
        return nullptr;
    }
    // Reading the samples as if they had been recorded at frequency * rate and converting them
    // to the device's rate gives a sound `rate` times as fast.
    const auto layout = static_cast<Uint8>(channels);
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, layout, static_cast<int>(sourceRate), AUDIO_S16SYS, layout, frequency);
    // The stream holds back the last few hundred frames even when flushed, so silence goes in
    // after the sound to push all of it through, and the output is cut to the exact length.
    const std::vector<Uint8> padding(static_cast<std::size_t>(RESAMPLE_PADDING_FRAMES * BYTES_PER_SAMPLE * channels), 0);
    const int frameBytes = BYTES_PER_SAMPLE * channels;
    const auto wantedBytes = static_cast<std::size_t>(std::llround(static_cast<double>(Frames()) / rate)) * frameBytes;
    std::vector<Uint8> converted;
    if (stream != nullptr && SDL_AudioStreamPut(stream, chunk->abuf, static_cast<int>(chunk->alen)) == 0
        && SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        converted.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size()));
        converted.resize(std::min(wantedBytes, static_cast<std::size_t>(std::max(got, 0)) / frameBytes * frameBytes));
    }
    SDL_FreeAudioStream(stream);

    // Allocated with SDL's allocator and marked as owned, so Mix_FreeChunk releases it like a
    // decoded chunk.
    auto* buffer = converted.empty() ? nullptr : static_cast<Uint8*>(SDL_malloc(converted.size()));
    auto* out = buffer == nullptr ? nullptr : static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (out == nullptr) {
        SDL_free(buffer);
        LogFailure("resample", name, converted.empty() ? SDL_GetError() : "out of memory");
        return nullptr;
    }
    std::copy(converted.begin(), converted.end(), buffer);
    *out = Mix_Chunk { 1, buffer, static_cast<Uint32>(converted.size()), MIX_MAX_VOLUME };
    return std::shared_ptr<AudioClip>(new AudioClip(out, name, frequency, channels));
}

} // namespace Velto::Platform
