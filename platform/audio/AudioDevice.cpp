#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Velto::Platform {

namespace {

std::atomic<bool> deviceOpen { false };
std::atomic<bool> toldWithoutSound { false };

void FailOpen(const std::string& reason) { Log::Error("Audio: could not open the device: " + reason); }

// A machine without a sound card is no fault of the game: it says so once and plays silently.
void NoSoundDevice(const std::string& reason)
{
    if (!toldWithoutSound.exchange(true))
        Log::Warning("Audio: no sound device could be opened (" + reason + "); the game runs without sound");
}

// ALSA writes every failed lookup of a card to stderr, a page of it on a machine without one.
// The library SDL opens is the one loaded here (dlopen hands out one copy per process), so its
// error printer is replaced by a quiet one before SDL gets to it; what matters reaches the log
// through SDL's own error text.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    // Kept open for the life of the process, as SDL keeps its own handle to the same library.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    using SetHandler = int (*)(decltype(&QuietAlsaErrors));
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&QuietAlsaErrors);
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceSettings& settings)
{
    if (deviceOpen.exchange(true)) {
        FailOpen("it is already open");
        return nullptr;
    }
    if (!settings.driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, settings.driver.c_str());
    if (settings.driver != "dummy")
        SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NoSoundDevice(SDL_GetError());
        deviceOpen.store(false);
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: OGG decoding is not available: ") + Mix_GetError());

    // 16-bit stereo is fixed so clips and the capture have one layout; rate and buffer may
    // change where the device insists.
    // SDL_mixer overruns its mix buffer when the device buffer is not a power of two, so the
    // size asked for is rounded up to one (16 to 8192 frames).
    int requestedBuffer = 16;
    while (requestedBuffer < settings.bufferFrames && requestedBuffer < 8192)
        requestedBuffer *= 2;
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, 2, requestedBuffer, nullptr,
            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE)
        != 0) {
        NoSoundDevice(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen.store(false);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    // SDL sets up its sample converters and resampling tables on the first conversion, with
    // nothing guarding the choice; clips decode on worker threads, so that first conversion
    // happens here, on the opening thread, before any of them starts.
    SDL_FreeAudioStream(SDL_NewAudioStream(AUDIO_S16SYS, 1, frequency / 2 + 1, AUDIO_S16SYS, static_cast<Uint8>(outputChannels), frequency));

    std::unique_ptr<AudioDevice> device(new AudioDevice(frequency, outputChannels, requestedBuffer, settings.mixChannels));
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driverName = driver != nullptr ? driver : "";
    Log::Info("Audio: " + device->driverName + " device at " + std::to_string(frequency) + " Hz, " + std::to_string(requestedBuffer)
        + "-frame buffer asked, " + std::to_string(device->channels->Count()) + " channels");
    return device;
}

AudioDevice::AudioDevice(int frequency, int outputChannels, int requestedBufferFrames, int mixChannels)
    : frequency(frequency)
    , outputChannels(outputChannels)
    , requestedBufferFrames(requestedBufferFrames)
    , capture(std::make_unique<MixCapture>(frequency, outputChannels))
    , channels(std::make_unique<MixChannels>(mixChannels, *capture))
{
    // The mixer keeps the master volume across opens; a new device starts at full volume.
    Mix_MasterVolume(MIX_MAX_VOLUME);
    Mix_SetPostMix(&AudioDevice::PostMix, capture.get());
}

AudioDevice::~AudioDevice()
{
    // The channels go first: their clips are freed while the mixer still knows its channels.
    channels.reset();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen.store(false);
}

int AudioDevice::BufferFrames() const
{
    const int observed = capture->LastPassFrames();
    return observed > 0 ? observed : requestedBufferFrames;
}

void AudioDevice::SetMasterVolume(float volume)
{
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(MixChannels::ToMixerVolume(masterVolume));
}

std::shared_ptr<const std::byte[]> AudioDevice::Silence(std::size_t bytes) const
{
    // Sizes round up to a power of two from 256 KiB, so the short samples a game keeps by the
    // dozen share one block (the piano's, up to 2.7 s at 48 kHz, fit 512 KiB) and a handful of
    // blocks serve every length.
    std::size_t size = 256 * 1024;
    while (size < bytes)
        size *= 2;
    std::lock_guard lock(silenceMutex);
    std::weak_ptr<const std::byte[]>& kept = silences[size];
    std::shared_ptr<const std::byte[]> silence = kept.lock();
    if (silence == nullptr) {
        // Allocated apart from its control block, so the memory goes as soon as the last clip
        // using it does, whatever weak references remain.
        silence = std::shared_ptr<const std::byte[]>(new std::byte[size]());
        kept = silence;
    }
    return silence;
}

// Runs on the audio thread after every pass, on the finished mix.
void AudioDevice::PostMix(void* capture, unsigned char* stream, int length)
{
    auto& target = *static_cast<MixCapture*>(capture);
    const int frameBytes = 2 * target.Channels();
    target.OnMixed(reinterpret_cast<const std::int16_t*>(stream), length / frameBytes);
}

} // namespace Velto::Platform
