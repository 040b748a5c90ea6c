#include "platform/audio/MixChannels.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixCapture.h"
#include "platform/core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace Velto::Platform {

struct MixChannels::Channel {
    // Taken on the main thread; given back there, or on the audio thread when it finishes a
    // WhenFinished play.
    std::atomic<bool> inUse { false };
    std::atomic<bool> releaseWhenFinished { false };
    std::atomic<std::uint32_t> generation { 0 }; // main thread only
    std::shared_ptr<const AudioClip> clip;       // main thread only
    // Written by the mixer's callbacks while the play runs.
    std::atomic<bool> playing { false };
    std::atomic<std::int64_t> bytesPlayed { 0 };
    std::atomic<std::int64_t> startFrame { -1 };
    const MixCapture* capture { nullptr };
    int bytesPerFrame { 4 };
    // A mono clip's samples, which the channel spreads to every side as it mixes; empty for a
    // clip already in the device's layout. Main thread, before the play starts.
    std::span<const std::int16_t> mono;
};

namespace {

// The mixer's finished callback carries no user pointer, so it finds the table through this.
// It is set while a table exists, and only one can exist because the mixer is process-wide.
std::atomic<MixChannels*> activeTable { nullptr };

} // namespace

MixChannels::MixChannels(int count, const MixCapture& capture) : capture(capture)
{
    const int allocated = Mix_AllocateChannels(std::max(count, 1));
    channels.reserve(static_cast<std::size_t>(allocated));
    for (int i = 0; i < allocated; ++i) {
        auto channel = std::make_unique<Channel>();
        channel->capture = &capture;
        channel->bytesPerFrame = 2 * capture.Channels();
        channels.push_back(std::move(channel));
    }
    activeTable.store(this);
    Mix_ChannelFinished(&MixChannels::OnChannelFinished);
}

MixChannels::~MixChannels()
{
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    activeTable.store(nullptr);
}

int MixChannels::FreeCount() const
{
    return static_cast<int>(std::count_if(channels.begin(), channels.end(), [](const auto& channel) { return !channel->inUse.load(); }));
}

int MixChannels::Acquire(ChannelRelease release)
{
    for (std::size_t i = 0; i < channels.size(); ++i) {
        Channel& channel = *channels[i];
        bool expected = false;
        // Channels are handed out on the main thread only; the audio thread may only free one,
        // so a compare-exchange is all it takes.
        if (channel.inUse.compare_exchange_strong(expected, true)) {
            channel.releaseWhenFinished.store(release == ChannelRelease::WhenFinished);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MixChannels::Release(int index)
{
    if (index < 0 || index >= Count())
        return;
    Channel& channel = *channels[static_cast<std::size_t>(index)];
    Mix_HaltChannel(index);
    channel.clip.reset();
    channel.inUse.store(false);
}

ChannelPlay MixChannels::Start(int index, std::shared_ptr<const AudioClip> clip, const ChannelStart& start)
{
    if (index < 0 || index >= Count() || clip == nullptr)
        return {};
    Channel& channel = *channels[static_cast<std::size_t>(index)];
    // Halting first runs the previous play's finished callback now, on this thread, and clears
    // the channel's effects; the effects registered below then survive the start, because the
    // mixer only clears them when it starts over a channel that is still playing.
    const bool releaseWhenFinished = channel.releaseWhenFinished.exchange(false);
    Mix_HaltChannel(index);
    channel.releaseWhenFinished.store(releaseWhenFinished);

    channel.clip = std::move(clip);
    channel.mono = channel.clip->IsMono() ? channel.clip->Samples() : std::span<const std::int16_t>();
    channel.bytesPlayed.store(0);
    channel.startFrame.store(-1);
    channel.playing.store(true);
    const std::uint32_t generation = channel.generation.fetch_add(1) + 1;

    float volume = std::clamp(start.volume, 0.0f, 1.0f);
    const float left = std::clamp(start.left, 0.0f, 1.0f);
    const float right = std::clamp(start.right, 0.0f, 1.0f);
    const float louder = std::max(left, right);
    Mix_Volume(index, ToMixerVolume(volume * louder));
    if (Mix_RegisterEffect(index, &MixChannels::CountFrames, nullptr, &channel) == 0)
        Log::Warning("Audio: clip " + channel.clip->Name() + " plays without position tracking: " + Mix_GetError());
    if (louder > 0.0f && left != right)
        Mix_SetPanning(index, static_cast<Uint8>(std::lround(255.0f * left / louder)), static_cast<Uint8>(std::lround(255.0f * right / louder)));

    if (Mix_PlayChannel(index, channel.clip->Chunk(), start.loops) < 0) {
        Log::Warning("Audio: the mixer refused clip " + channel.clip->Name() + ": " + Mix_GetError());
        Mix_UnregisterAllEffects(index);
        channel.playing.store(false);
        if (releaseWhenFinished)
            channel.inUse.store(false);
        return {};
    }
    return { index, generation };
}

const MixChannels::Channel* MixChannels::Current(ChannelPlay play) const
{
    if (play.channel < 0 || play.channel >= Count())
        return nullptr;
    const Channel& channel = *channels[static_cast<std::size_t>(play.channel)];
    return channel.generation.load() == play.generation ? &channel : nullptr;
}

void MixChannels::Stop(ChannelPlay play)
{
    if (const Channel* channel = Current(play); channel != nullptr && channel->playing.load())
        Mix_HaltChannel(play.channel);
}

void MixChannels::FadeOut(ChannelPlay play, int milliseconds)
{
    if (const Channel* channel = Current(play); channel != nullptr && channel->playing.load())
        Mix_FadeOutChannel(play.channel, std::max(milliseconds, 1));
}

void MixChannels::SetVolume(ChannelPlay play, float volume)
{
    if (Current(play) != nullptr)
        Mix_Volume(play.channel, ToMixerVolume(volume));
}

bool MixChannels::IsPlaying(ChannelPlay play) const
{
    const Channel* channel = Current(play);
    return channel != nullptr && channel->playing.load();
}

std::int64_t MixChannels::FramesPlayed(ChannelPlay play) const
{
    const Channel* channel = Current(play);
    if (channel == nullptr || !channel->playing.load())
        return 0;
    return channel->bytesPlayed.load() / channel->bytesPerFrame;
}

std::int64_t MixChannels::StartFrame(ChannelPlay play) const
{
    const Channel* channel = Current(play);
    return channel == nullptr ? -1 : channel->startFrame.load();
}

int MixChannels::ToMixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Runs on the audio thread, or inside Mix_HaltChannel on the caller's thread, with the mixer's
// lock held either way.
void MixChannels::OnChannelFinished(int index)
{
    MixChannels* table = activeTable.load();
    if (table == nullptr || index < 0 || index >= table->Count())
        return;
    Channel& channel = *table->channels[static_cast<std::size_t>(index)];
    channel.playing.store(false);
    if (channel.releaseWhenFinished.load())
        channel.inUse.store(false);
}

// Runs on the audio thread for every piece of the clip the mixer takes, before it is mixed. A
// new play always begins at the first sample of a pass, and the capture's frame counter still
// holds that pass's first frame while the channels are mixed.
//
// The piece is the mixer's own copy of the chunk, so for a mono clip this is where the stand-in
// silence becomes the sound: each sample goes to every side at its full level, as the mixer
// itself converts a mono file. It runs first among the channel's effects (it is registered
// first), so volume and panning apply to the real samples.
void MixChannels::CountFrames(int, void* stream, int length, void* channelState)
{
    auto& channel = *static_cast<Channel*>(channelState);
    if (channel.startFrame.load(std::memory_order_relaxed) < 0)
        channel.startFrame.store(channel.capture->MixedFrames(), std::memory_order_relaxed);
    const std::int64_t played = channel.bytesPlayed.fetch_add(length, std::memory_order_relaxed);
    if (channel.mono.empty())
        return;
    // A piece never crosses the end of the chunk: the mixer starts a repeat as a new piece.
    const int sides = channel.bytesPerFrame / 2;
    const auto frames = static_cast<std::size_t>(length / channel.bytesPerFrame);
    std::size_t from = static_cast<std::size_t>(played / channel.bytesPerFrame) % channel.mono.size();
    auto* out = static_cast<std::int16_t*>(stream);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::int16_t sample = channel.mono[from];
        from = from + 1 == channel.mono.size() ? 0 : from + 1;
        for (int side = 0; side < sides; ++side)
            *out++ = sample;
    }
}

} // namespace Velto::Platform
