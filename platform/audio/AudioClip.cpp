#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Velto::Platform {

namespace {

constexpr int BYTES_PER_SAMPLE = 2;
constexpr int RESAMPLE_PADDING_FRAMES = 8192;
// Mono is kept for sounds up to this long. The mixer needs a stand-in silence of the sound's
// length in the device's layout; shared by many short samples it costs next to nothing, but a
// long recording plays alone and its stand-in would cost more than mono saves.
constexpr double MONO_MAX_SECONDS = 10.0;

void LogFailure(const std::string& what, const std::string& name, const char* reason)
{
    Log::Error("Audio: could not " + what + " clip " + name + ": " + reason);
}

std::span<const std::int16_t> ChunkSamples(const Mix_Chunk& chunk)
{
    return { reinterpret_cast<const std::int16_t*>(chunk.abuf), chunk.alen / BYTES_PER_SAMPLE };
}

// The mixer turns a mono file into the device's layout by copying each sample to every side,
// so a decoded chunk whose sides are equal frame by frame was recorded mono (or might as well
// have been) and loses nothing by being kept as one side.
bool SidesAreEqual(std::span<const std::int16_t> samples, int sides)
{
    if (sides < 2)
        return false;
    for (std::size_t frame = 0; frame < samples.size(); frame += static_cast<std::size_t>(sides))
        for (int side = 1; side < sides; ++side)
            if (samples[frame + static_cast<std::size_t>(side)] != samples[frame])
                return false;
    return true;
}

std::vector<std::int16_t> FirstSide(std::span<const std::int16_t> samples, int sides)
{
    std::vector<std::int16_t> out(samples.size() / static_cast<std::size_t>(sides));
    for (std::size_t frame = 0; frame < out.size(); ++frame)
        out[frame] = samples[frame * static_cast<std::size_t>(sides)];
    return out;
}

// A chunk that owns a copy of `bytes` (allocated with SDL's allocator and marked as owned, so
// Mix_FreeChunk releases it like a decoded chunk); null when out of memory.
Mix_Chunk* OwningChunk(std::span<const std::byte> bytes)
{
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes.size()));
    auto* chunk = buffer == nullptr ? nullptr : static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (chunk == nullptr) {
        SDL_free(buffer);
        return nullptr;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    *chunk = Mix_Chunk { 1, buffer, static_cast<Uint32>(bytes.size()), MIX_MAX_VOLUME };
    return chunk;
}

} // namespace

AudioClip::AudioClip(const AudioDevice& device, Mix_Chunk* chunk, std::string name, int channels)
    : device(device)
    , chunk(chunk)
    , name(std::move(name))
    , frequency(device.Frequency())
    , channels(channels)
    , frames(chunk->alen / (BYTES_PER_SAMPLE * device.OutputChannels()))
{
}

// Freeing the chunk first stops any mixer channel that still plays it; the silence it points
// at goes after, with the members.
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
    const int sides = device.OutputChannels();
    const Uint32 frameBytes = static_cast<Uint32>(BYTES_PER_SAMPLE * sides);
    chunk->alen -= chunk->alen % frameBytes; // a torn last frame would make the mixer refuse the chunk
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        LogFailure("decode", name, "it holds no audio");
        return nullptr;
    }
    const double seconds = static_cast<double>(chunk->alen / frameBytes) / device.Frequency();
    if (seconds <= MONO_MAX_SECONDS && SidesAreEqual(ChunkSamples(*chunk), sides)) {
        std::vector<std::int16_t> samples = FirstSide(ChunkSamples(*chunk), sides);
        Mix_FreeChunk(chunk);
        return FromMono(device, std::move(samples), std::move(name));
    }
    return std::shared_ptr<AudioClip>(new AudioClip(device, chunk, std::move(name), sides));
}

std::shared_ptr<AudioClip> AudioClip::FromMono(const AudioDevice& device, std::vector<std::int16_t> samples, std::string name)
{
    const std::size_t bytes = samples.size() * static_cast<std::size_t>(BYTES_PER_SAMPLE * device.OutputChannels());
    std::shared_ptr<const std::byte[]> silence = device.Silence(bytes);
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (chunk == nullptr || bytes > UINT32_MAX) {
        SDL_free(chunk);
        LogFailure("decode", name, "out of memory");
        return nullptr;
    }
    // Not owned: Mix_FreeChunk frees only the chunk itself.
    *chunk = Mix_Chunk { 0, reinterpret_cast<Uint8*>(const_cast<std::byte*>(silence.get())), static_cast<Uint32>(bytes), MIX_MAX_VOLUME };
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(device, chunk, std::move(name), 1));
    clip->mono = std::move(samples);
    clip->silence = std::move(silence);
    return clip;
}

std::span<const std::int16_t> AudioClip::Samples() const { return IsMono() ? std::span<const std::int16_t>(mono) : ChunkSamples(*chunk); }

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
    const std::span<const std::int16_t> samples = Samples();
    std::vector<std::int16_t> converted;
    if (stream != nullptr && SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size_bytes())) == 0
        && SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        converted.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / BYTES_PER_SAMPLE);
        const int got = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size() * BYTES_PER_SAMPLE));
        const std::size_t gotBytes = static_cast<std::size_t>(std::max(got, 0)) / frameBytes * frameBytes;
        converted.resize(std::min(wantedBytes, gotBytes) / BYTES_PER_SAMPLE);
    }
    SDL_FreeAudioStream(stream);
    if (converted.empty()) {
        LogFailure("resample", name, SDL_GetError());
        return nullptr;
    }
    if (IsMono())
        return FromMono(device, std::move(converted), name);
    Mix_Chunk* out = OwningChunk(std::as_bytes(std::span(converted)));
    if (out == nullptr) {
        LogFailure("resample", name, "out of memory");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(device, out, name, channels));
}

} // namespace Velto::Platform
