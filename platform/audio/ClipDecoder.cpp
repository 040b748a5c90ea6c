#include "platform/audio/ClipDecoder.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <SDL_thread.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Velto::Platform {

ClipDecoder::ClipDecoder(const AudioDevice& device, std::vector<std::filesystem::path> batch, unsigned threads, DecodeFile decodeFile)
    : device(device)
    , files(std::move(batch))
    , decode(decodeFile ? std::move(decodeFile) : DecodeFile(&AudioClip::TryFromFile))
{
    if (threads == 0)
        threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(files.size(), 1)));
    workers.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back([this] { Work(); });
}

ClipDecoder::~ClipDecoder()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    workers.clear(); // joins
#if defined(__GLIBC__)
    // Each file is decoded to the device's layout first and shrunk to mono after, so the
    // workers' heaps are left with the freed full-size buffers in pieces between the kept
    // clips; their whole free pages go back to the system here, a few MiB of the game's memory.
    malloc_trim(0);
#endif
}

void ClipDecoder::Work()
{
    // SDL keeps per-thread state (its error text) that only its own threads free on exit.
    struct ThreadCleanup {
        ~ThreadCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex);
            if (stopping || nextFile >= files.size())
                return;
            index = nextFile++;
        }
        std::string failure;
        std::shared_ptr<AudioClip> clip = decode(device, files[index], failure);
        if (clip == nullptr) {
            Log::Warning("Audio: " + failure + "; trying once more");
            clip = decode(device, files[index], failure);
            if (clip == nullptr)
                Log::Error("Audio: " + failure + "; it stays silent");
        }
        std::lock_guard lock(mutex);
        finished.emplace_back(index, std::move(clip));
    }
}

std::vector<std::pair<std::size_t, std::shared_ptr<AudioClip>>> ClipDecoder::TakeFinished()
{
    std::vector<std::pair<std::size_t, std::shared_ptr<AudioClip>>> ready;
    {
        std::lock_guard lock(mutex);
        ready.swap(finished);
    }
    taken += ready.size();
    return ready;
}

bool ClipDecoder::Done() const { return taken == files.size(); }

} // namespace Velto::Platform
