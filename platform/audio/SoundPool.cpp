/*
 * Keeps a list of streams, each tying a stream id to the mixer play that sounds it. Play looks up
 * the sound, makes room under the limit, picks the clip for the rate, takes a channel and records
 * the play it started. Ended streams stay listed until a later Play or a Stop removes them, so the
 * queries ask the mixer as well.
 */
#include "platform/audio/SoundPool.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

SoundPool::SoundPool(AudioDevice& device, int maxStreams) : device(device), channels(device.Channels()), maxStreams(std::max(maxStreams, 1))
{
    // The name means the parameter here, so the message gives the number asked for, not the raised
    // one.
    if (maxStreams < 1)
        Log::Warning("SoundPool: " + std::to_string(maxStreams) + " streams asked, using 1");
}

SoundPool::~SoundPool()
{
    // Plays that have already ended are ignored by MixChannels::Stop.
    for (const Stream& stream : streams)
        channels.Stop(stream.play);
}

int SoundPool::Load(const std::filesystem::path& path) { return Add(AudioClip::FromFile(device, path)); }

int SoundPool::Load(std::span<const std::byte> bytes, std::string name) { return Add(AudioClip::FromBytes(device, bytes, std::move(name))); }

int SoundPool::Add(std::shared_ptr<const AudioClip> clip)
{
    if (clip == nullptr)
        return 0;
    const int id = nextSoundId++;
    sounds[id].clip = std::move(clip);
    return id;
}

// Drops the pool's hold on the clip and its resampled copies; a channel playing one keeps its own.
bool SoundPool::Unload(int soundId) { return sounds.erase(soundId) > 0; }

int SoundPool::Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate)
{
    const auto sound = sounds.find(soundId);
    if (sound == sounds.end()) {
        Log::Warning("SoundPool: no sound " + std::to_string(soundId) + " is loaded");
        return 0;
    }
    // Must come before the count, or ended streams would use up the limit.
    DropFinished();
    if (static_cast<int>(streams.size()) >= maxStreams) {
        // min_element keeps the first of equals, and streams are kept oldest first.
        const auto victim = std::min_element(streams.begin(), streams.end(),
            [](const Stream& a, const Stream& b) { return a.priority < b.priority; });
        // Equal priority wins the place: with one stream of priority 1 at a limit of 1, a new 1
        // replaces it and a new 0 is refused.
        if (priority < victim->priority)
            return 0;
        channels.Stop(victim->play);
        streams.erase(victim);
    }
    const std::shared_ptr<const AudioClip> clip = ClipAtRate(sound->second, rate);
    if (clip == nullptr)
        return 0;
    const int channel = channels.Acquire(ChannelRelease::WhenFinished);
    if (channel < 0) {
        Log::Warning("SoundPool: no free mixer channel for sound " + std::to_string(soundId));
        return 0;
    }
    const ChannelPlay play = channels.Start(channel, clip, { .volume = 1.0f, .loops = loop, .left = leftVolume, .right = rightVolume });
    if (!play.Valid())
        return 0;
    // Appending keeps the list oldest first, which the choice of victim relies on.
    streams.push_back({ nextStreamId, play, priority });
    return nextStreamId++;
}

std::shared_ptr<const AudioClip> SoundPool::ClipAtRate(Sound& sound, float rate)
{
    // Rates equal to the thousandth share one copy: 1.5 gives 1500, 0.1 is clamped to 500, and
    // 1.0004 gives 1000, the clip itself.
    const int key = static_cast<int>(std::lround(std::clamp(rate, MIN_RATE, MAX_RATE) * 1000.0f));
    if (key == 1000)
        return sound.clip;
    // A reference to the map's slot, so the assignment below stores the copy for later plays.
    std::shared_ptr<const AudioClip>& resampled = sound.byRate[key];
    if (resampled == nullptr)
        resampled = sound.clip->Resampled(key / 1000.0);
    return resampled;
}

void SoundPool::Stop(int streamId)
{
    const auto stream = std::find_if(streams.begin(), streams.end(), [&](const Stream& s) { return s.id == streamId; });
    if (stream == streams.end())
        return;
    channels.Stop(stream->play);
    streams.erase(stream);
}

void SoundPool::FadeOut(int streamId, int milliseconds)
{
    const auto stream = std::find_if(streams.begin(), streams.end(), [&](const Stream& s) { return s.id == streamId; });
    // The entry stays, since the stream sounds and counts towards the limit until the fade ends.
    if (stream != streams.end())
        channels.FadeOut(stream->play, milliseconds);
}

bool SoundPool::IsStreamPlaying(int streamId) const
{
    return std::any_of(streams.begin(), streams.end(), [&](const Stream& s) { return s.id == streamId && channels.IsPlaying(s.play); });
}

int SoundPool::ActiveStreams() const
{
    return static_cast<int>(std::count_if(streams.begin(), streams.end(), [&](const Stream& s) { return channels.IsPlaying(s.play); }));
}

void SoundPool::DropFinished()
{
    // The play's generation keeps a reused channel from passing for this stream.
    std::erase_if(streams, [&](const Stream& s) { return !channels.IsPlaying(s.play); });
}

} // namespace Velto::Platform
