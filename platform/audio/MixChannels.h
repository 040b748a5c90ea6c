#pragma once
// The mixer's channels, handed out to voices and sound pools. The audio device owns the table
// for as long as it is open; every channel carries the state of its current play, kept up to
// date from the audio thread (the mixer's finished callback and a frame-counting effect), so
// the main thread can ask whether a play is still sounding and how far it has got.
//
// Only one table exists at a time because the mixer underneath is process-wide.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Velto::Platform {

class AudioClip;
class MixCapture;

// One play on one channel. A later play on the same channel has another generation, so a
// handle kept after its sound ended can never stop or inspect someone else's sound.
struct ChannelPlay {
    int channel { -1 };
    std::uint32_t generation { 0 };

    bool Valid() const { return channel >= 0; }
};

enum class ChannelRelease {
    Manual,       // the holder keeps the channel across plays and releases it itself
    WhenFinished, // the channel goes back to the table as soon as its one sound ends
};

struct ChannelStart {
    float volume { 1.0f }; // 0..1
    int loops { 0 };       // extra repeats: 0 plays once, -1 repeats for ever
    float left { 1.0f };   // per-side gains 0..1, for stereo output
    float right { 1.0f };
};

class MixChannels {
public:
    MixChannels(int count, const MixCapture& capture);
    ~MixChannels();
    MixChannels(const MixChannels&) = delete;
    MixChannels& operator=(const MixChannels&) = delete;

    int Count() const { return static_cast<int>(channels.size()); }
    int FreeCount() const;

    // A free channel, or -1 when every channel is taken.
    int Acquire(ChannelRelease release);
    // Stops the channel and gives it back; for Manual channels.
    void Release(int channel);

    // Starts clip on an acquired channel, ending whatever it played before. The channel keeps
    // the clip alive until its next start or release. An invalid play when the mixer refused.
    ChannelPlay Start(int channel, std::shared_ptr<const AudioClip> clip, const ChannelStart& start);
    // Nothing happens when the play has ended or was superseded.
    void Stop(ChannelPlay play);
    // Lowers the play to silence over `milliseconds` and ends it there, as a released piano
    // key's damper does; a cut to silence would click.
    void FadeOut(ChannelPlay play, int milliseconds);
    void SetVolume(ChannelPlay play, float volume);

    bool IsPlaying(ChannelPlay play) const;
    // Frames of the clip mixed so far by this play, repeats included; 0 once it has ended.
    std::int64_t FramesPlayed(ChannelPlay play) const;
    // The mix frame (MixCapture::MixedFrames) at which the play's first sample was mixed; -1
    // until the mixer has reached it, or when the play is not current.
    std::int64_t StartFrame(ChannelPlay play) const;

    // The mixer's volume steps (0..128) for a 0..1 volume.
    static int ToMixerVolume(float volume);

private:
    struct Channel;
    const Channel* Current(ChannelPlay play) const;
    static void OnChannelFinished(int channel);
    static void CountFrames(int channel, void* stream, int length, void* channelState);

    std::vector<std::unique_ptr<Channel>> channels;
    const MixCapture& capture;
};

} // namespace Velto::Platform
