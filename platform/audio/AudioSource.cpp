/*
 * Keeps the clip, volume and loop flag on the component and hands them to a voice created at the
 * first request to play. Setters store the value first and forward it only to an existing voice,
 * so earlier settings still reach a later one.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/engine/Engine.h"

namespace Velto::Platform {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

AudioVoice* AudioSource::Voice()
{
    // Without a device nothing is remembered, so the next request looks for one again.
    if (!voice)
        if (AudioDevice* device = GetEngine().GetService<AudioDevice>()) {
            voice = std::make_unique<AudioVoice>(*device);
            voice->SetClip(clip);
            voice->SetVolume(volume);
        }
    return voice.get();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip)
{
    clip = std::move(newClip);
    if (voice)
        voice->SetClip(clip);
}

void AudioSource::SetVolume(float newVolume)
{
    volume = newVolume;
    if (voice)
        voice->SetVolume(volume);
}

void AudioSource::Play()
{
    if (AudioVoice* v = Voice(); v && clip) {
        // The loop flag is passed on only here, so changing it mid-play waits for the next Play.
        v->SetLoop(loop);
        v->Play();
    }
}

void AudioSource::Stop()
{
    if (voice)
        voice->Stop();
}

void AudioSource::FadeOut(int milliseconds)
{
    if (voice)
        voice->FadeOut(milliseconds);
}

bool AudioSource::IsPlaying() const { return voice && voice->IsPlaying(); }

double AudioSource::Time() const { return voice ? voice->Time() : 0.0; }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale)
{
    if (AudioVoice* v = Voice(); v && oneShot)
        v->PlayOneShot(std::move(oneShot), volumeScale);
}

} // namespace Velto::Platform
