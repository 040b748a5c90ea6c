#pragma once
// The phone's native sound pool, stood in for on our mixer: samples are loaded once and
// played as streams, at most maxStreams of them sounding together. When a new stream would
// exceed the limit, the lowest-priority stream is stopped, the oldest among equals; a new stream
// of lower priority than every stream sounding is refused instead. Owned by the audio back end
// that created it; it must die before the device.

#include "platform/audio/MixChannels.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velto::Platform {

class AudioClip;
class AudioDevice;

class SoundPool {
public:
    // Playback rates outside this range are clamped to it.
    static constexpr float MIN_RATE = 0.5f;
    static constexpr float MAX_RATE = 2.0f;

    SoundPool(AudioDevice& device, int maxStreams);
    ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    // A sound id (1 and up), or 0, with an error logged, when the sample cannot be decoded.
    int Load(const std::filesystem::path& path);
    int Load(std::span<const std::byte> bytes, std::string name);
    // A clip decoded elsewhere (see ClipDecoder); 0 for a null clip.
    int Add(std::shared_ptr<const AudioClip> clip);
    // Streams already sounding play on to their end.
    bool Unload(int soundId);

    // Plays a loaded sound: volumes 0..1 per side, priority (higher wins when streams run out),
    // loop (0 once, -1 for ever, n for n repeats) and rate (MIN_RATE..MAX_RATE, 1 for the
    // sample as recorded; other rates are resampled once per sound and rate, then kept).
    // A stream id (1 and up), or 0 when the sound is unknown, the stream was refused or no
    // mixer channel was free.
    int Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate);
    void Stop(int streamId);
    // Fades the stream to silence over `milliseconds`, where it ends (MixChannels::FadeOut).
    void FadeOut(int streamId, int milliseconds);

    bool IsStreamPlaying(int streamId) const;
    int ActiveStreams() const;
    int MaxStreams() const { return maxStreams; }

private:
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        std::map<int, std::shared_ptr<const AudioClip>> byRate; // key: rate in thousandths
    };
    struct Stream {
        int id { 0 };
        ChannelPlay play;
        int priority { 0 };
    };

    std::shared_ptr<const AudioClip> ClipAtRate(Sound& sound, float rate);
    void DropFinished();

    AudioDevice& device;
    MixChannels& channels;
    int maxStreams;
    std::unordered_map<int, Sound> sounds;
    std::vector<Stream> streams; // oldest first
    int nextSoundId { 1 };
    int nextStreamId { 1 };
};

} // namespace Velto::Platform
