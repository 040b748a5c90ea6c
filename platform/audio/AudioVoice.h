#pragma once
// One sound source: a clip with its volume and loop flag, played, stopped and followed on its
// own mixer channel, plus one-shots that overlap it on borrowed channels. Whoever needs a voice
// owns it (the engine's audio source component wraps one); it must die before its device.

#include "platform/audio/MixChannels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velto::Platform {

class AudioClip;
class AudioDevice;

class AudioVoice {
public:
    explicit AudioVoice(AudioDevice& device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    // 0..1; heard at once on the clip playing (one-shots keep the volume they started with).
    void SetVolume(float volume);
    float Volume() const { return volume; }
    // Takes effect at the next Play: the mixer fixes the repeat count when a sound starts.
    void SetLoop(bool loop) { this->loop = loop; }
    bool Loop() const { return loop; }

    // Plays the clip from its start, ending its previous play. False, with a warning logged,
    // when there is no clip or no free mixer channel.
    bool Play();
    // Stops the clip and every one-shot of this voice.
    void Stop();
    // Fades the clip to silence over `milliseconds`, where it ends (MixChannels::FadeOut).
    void FadeOut(int milliseconds);
    // Whether the clip is sounding (one-shots do not count).
    bool IsPlaying() const;
    // Position in the clip in seconds, wrapping on each repeat; 0 when not playing.
    double Time() const;
    // The mix frame at which the current play was first mixed (see MixCapture); -1 until then.
    std::int64_t StartFrame() const;

    // Plays clip once at Volume() * volumeScale on a channel of its own, over whatever this
    // voice is playing. False, with a warning logged, when no mixer channel is free.
    bool PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

private:
    MixChannels& channels;
    std::shared_ptr<const AudioClip> clip;
    float volume { 1.0f };
    bool loop { false };
    int channel { -1 }; // taken at the first Play, kept until the voice dies
    ChannelPlay play;
    std::vector<ChannelPlay> oneShots;
};

} // namespace Velto::Platform
