#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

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

// Whole samples as they come out of a file: interleaved, in the file's own format, layout and rate.
struct Pcm {
    std::vector<Uint8> bytes;
    SDL_AudioFormat format { AUDIO_S16SYS };
    int channels { 0 };
    int rate { 0 };
};

// libvorbisfile reads the encoded bytes through these, from memory; each decode owns its reader
// and its OggVorbis_File, so decodes on several threads share nothing.
struct MemoryReader {
    std::span<const std::byte> bytes;
    std::size_t at { 0 };
};

std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source)
{
    auto& reader = *static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t given = std::min(wanted, reader.bytes.size() - reader.at);
    std::memcpy(into, reader.bytes.data() + reader.at, given);
    reader.at += given;
    return size == 0 ? 0 : given / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto& reader = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.at) : size;
    if (offset < -base || offset > size - base)
        return -1;
    reader.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

std::optional<Pcm> DecodeVorbis(std::span<const std::byte> bytes, std::string& reason)
{
    MemoryReader reader { bytes };
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, ov_callbacks { ReadMemory, SeekMemory, nullptr, TellMemory }) != 0) {
        reason = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    struct Closer {
        OggVorbis_File* file;
        ~Closer() { ov_clear(file); }
    } closer { &file };
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1 || info->rate > 384000) {
        reason = "its stream has no usable layout";
        return std::nullopt;
    }
    Pcm pcm { {}, AUDIO_S16SYS, info->channels, static_cast<int>(info->rate) };
    std::array<char, 16384> buffer {};
    for (;;) {
        int section = 0;
        const long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), SDL_BYTEORDER == SDL_BIG_ENDIAN, BYTES_PER_SAMPLE, 1,
            &section);
        if (got == 0)
            break;
        if (got == OV_HOLE)
            continue; // a gap in the data: what follows still plays
        if (got < 0) {
            reason = "its audio data is damaged";
            return std::nullopt;
        }
        // Chained streams may change layout; the game's files never do, and mixing two layouts
        // into one clip would play noise.
        const vorbis_info* now = ov_info(&file, section);
        if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.rate) {
            reason = "its layout changes part-way";
            return std::nullopt;
        }
        pcm.bytes.insert(pcm.bytes.end(), buffer.data(), buffer.data() + got);
    }
    return pcm;
}

std::optional<Pcm> DecodeWav(std::span<const std::byte> bytes, std::string& reason)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec layout {};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &layout, &buffer, &length) == nullptr) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    Pcm pcm { std::vector<Uint8>(buffer, buffer + length), layout.format, layout.channels, layout.freq };
    SDL_FreeWAV(buffer);
    return pcm;
}

// Samples of any format, layout and rate converted to 16-bit at `rate`, `channels` wide, with
// the exact length that rate gives; empty when the conversion failed or held nothing.
std::vector<std::int16_t> Convert(const void* data, std::size_t bytes, SDL_AudioFormat format, int inChannels, int inRate, int channels, int rate)
{
    const int inFrameBytes = SDL_AUDIO_BITSIZE(format) / 8 * inChannels;
    const std::size_t inFrames = bytes / static_cast<std::size_t>(inFrameBytes);
    if (format == AUDIO_S16SYS && inChannels == channels && inRate == rate) {
        const auto* samples = static_cast<const std::int16_t*>(data);
        return std::vector<std::int16_t>(samples, samples + inFrames * static_cast<std::size_t>(channels));
    }
    const int frameBytes = BYTES_PER_SAMPLE * channels;
    const auto wantedFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * rate / inRate));
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(inChannels), inRate, AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    // The stream holds back the last few hundred frames even when flushed, so silence goes in
    // after the sound to push all of it through, and the output is cut to the exact length.
    const std::vector<Uint8> padding(static_cast<std::size_t>(RESAMPLE_PADDING_FRAMES * inFrameBytes), format == AUDIO_U8 ? 0x80 : 0);
    std::vector<std::int16_t> converted;
    if (stream != nullptr && bytes <= INT_MAX && SDL_AudioStreamPut(stream, data, static_cast<int>(inFrames * inFrameBytes)) == 0
        && SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        converted.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / BYTES_PER_SAMPLE);
        const int got = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size() * BYTES_PER_SAMPLE));
        const std::size_t gotFrames = static_cast<std::size_t>(std::max(got, 0)) / static_cast<std::size_t>(frameBytes);
        converted.resize(std::min(wantedFrames, gotFrames) * static_cast<std::size_t>(channels));
    }
    SDL_FreeAudioStream(stream);
    return converted;
}

// A mono sound on a device with more sides: each sample copied to every side.
std::vector<std::int16_t> Spread(std::span<const std::int16_t> mono, int sides)
{
    std::vector<std::int16_t> out;
    out.reserve(mono.size() * static_cast<std::size_t>(sides));
    for (const std::int16_t sample : mono)
        out.insert(out.end(), static_cast<std::size_t>(sides), sample);
    return out;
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
    std::string failure;
    std::shared_ptr<AudioClip> clip = TryFromFile(device, path, failure);
    if (clip == nullptr)
        Log::Error("Audio: " + failure);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::TryFromFile(const AudioDevice& device, const std::filesystem::path& path, std::string& failure)
{
    std::string reason;
    const std::optional<std::string> bytes = ReadWholeFile(path, &reason);
    std::shared_ptr<AudioClip> clip = bytes ? Decode(device, std::as_bytes(std::span(*bytes)), path.string(), reason) : nullptr;
    if (clip == nullptr)
        failure = std::string(bytes ? "could not decode clip " : "could not open clip ") + path.string() + ": " + reason;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const AudioDevice& device, std::span<const std::byte> bytes, std::string name)
{
    std::string reason;
    std::shared_ptr<AudioClip> clip = Decode(device, bytes, name, reason);
    if (clip == nullptr)
        LogFailure("decode", name, reason.c_str());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const AudioDevice& device, std::span<const std::byte> bytes, std::string name, std::string& reason)
{
    // Decoded here rather than by the mixer's loader: that one goes through the mixer's
    // process-wide table of decoders and decodes holding the device's lock, so decodes on
    // several threads meet in shared state and stall the mix, and the length it gives depends
    // on the device's buffer. Each decode here owns all it touches.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        reason = bytes.empty() ? "no data" : "too large";
        return nullptr;
    }
    auto startsWith = [&](std::string_view magic) {
        return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
    };
    std::optional<Pcm> pcm;
    if (startsWith("OggS"))
        pcm = DecodeVorbis(bytes, reason);
    else if (startsWith("RIFF"))
        pcm = DecodeWav(bytes, reason);
    else
        reason = "not an Ogg Vorbis or WAV file";
    if (!pcm)
        return nullptr;
    const int sides = device.OutputChannels();
    // A mono file stays mono as long as it is short (see MONO_MAX_SECONDS).
    const int channels = pcm->channels == 1 ? 1 : sides;
    std::vector<std::int16_t> samples = Convert(pcm->bytes.data(), pcm->bytes.size(), pcm->format, pcm->channels, pcm->rate, channels,
        device.Frequency());
    pcm.reset();
    if (samples.empty()) {
        reason = "it holds no audio";
        return nullptr;
    }
    const double seconds = static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / device.Frequency();
    bool mono = channels == 1;
    if (mono && sides > 1 && seconds > MONO_MAX_SECONDS) {
        samples = Spread(samples, sides);
        mono = false;
    } else if (!mono && seconds <= MONO_MAX_SECONDS && SidesAreEqual(samples, sides)) {
        // Recorded mono (or as good as): one side is all the mixer needs.
        samples = FirstSide(samples, sides);
        mono = true;
    }
    if (mono && sides > 1)
        return FromMono(device, std::move(samples), std::move(name));
    Mix_Chunk* chunk = OwningChunk(std::as_bytes(std::span(samples)));
    if (chunk == nullptr) {
        reason = "out of memory";
        return nullptr;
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
    const std::span<const std::int16_t> samples = Samples();
    std::vector<std::int16_t> converted = Convert(samples.data(), samples.size_bytes(), AUDIO_S16SYS, channels, static_cast<int>(sourceRate),
        channels, frequency);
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
