/*
 * Turns play requests into plays on the shared mixer channels. The clip reuses one channel kept by
 * the voice, while one-shots borrow others that free themselves when finished. Calls go through
 * the ChannelPlay from the last start, which the channel table ignores once that channel has
 * started something newer.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Velto::Platform {

AudioVoice::AudioVoice(AudioDevice& device) : channels(device.Channels()) {}

AudioVoice::~AudioVoice()
{
    // Release halts only the voice's own channel, so one-shots must be stopped here.
    Stop();
    channels.Release(channel);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> newClip)
{
    // Setting the same clip again leaves it sounding.
    if (newClip != clip)
        channels.Stop(play);
    clip = std::move(newClip);
}

void AudioVoice::SetVolume(float newVolume)
{
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    channels.SetVolume(play, volume);
}

bool AudioVoice::Play()
{
    if (clip == nullptr) {
        Log::Warning("Audio: a voice was asked to play without a clip");
        return false;
    }
    // Manual release keeps the channel reserved after the clip ends, ready for the next Play.
    if (channel < 0)
        channel = channels.Acquire(ChannelRelease::Manual);
    if (channel < 0) {
        Log::Warning("Audio: no free mixer channel for clip " + clip->Name());
        return false;
    }
    play = channels.Start(channel, clip, { .volume = volume, .loops = loop ? -1 : 0 });
    return play.Valid();
}

void AudioVoice::Stop()
{
    channels.Stop(play);
    for (ChannelPlay oneShot : oneShots)
        channels.Stop(oneShot);
    oneShots.clear();
}

void AudioVoice::FadeOut(int milliseconds) { channels.FadeOut(play, milliseconds); }

bool AudioVoice::IsPlaying() const { return channels.IsPlaying(play); }

double AudioVoice::Time() const
{
    if (clip == nullptr || !IsPlaying())
        return 0.0;
    // The frame count runs on across repeats: 60000 frames into a 48000-frame clip at 48000 Hz
    // gives 0.25 s.
    return static_cast<double>(channels.FramesPlayed(play) % clip->Frames()) / clip->Frequency();
}

std::int64_t AudioVoice::StartFrame() const { return channels.StartFrame(play); }

bool AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale)
{
    if (oneShotClip == nullptr)
        return false;
    // Dropping finished one-shots here keeps the list from growing with every call.
    std::erase_if(oneShots, [&](ChannelPlay oneShot) { return !channels.IsPlaying(oneShot); });
    const int borrowed = channels.Acquire(ChannelRelease::WhenFinished);
    if (borrowed < 0) {
        Log::Warning("Audio: no free mixer channel for clip " + oneShotClip->Name());
        return false;
    }
    // Start clamps the product, so volume 1.0 with scale 1.5 plays at 1.0.
    const ChannelPlay oneShot = channels.Start(borrowed, std::move(oneShotClip), { .volume = volume * volumeScale });
    if (oneShot.Valid())
        oneShots.push_back(oneShot);
    return oneShot.Valid();
}

} // namespace Velto::Platform
