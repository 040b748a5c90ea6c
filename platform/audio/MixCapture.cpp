/*
 * Counts the frames the audio thread mixes and, while recording, keeps the latest samples in a
 * ring beside a history of passes. OnMixed alone advances the counter, then wakes whoever waits in
 * WaitUntilMixed; readers take the same mutex, so they see whole passes. Ring slots derive from
 * absolute frame numbers, so StartRecording has to size the ring before frames are stored.
 */
#include "platform/audio/MixCapture.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

MixCapture::MixCapture(int frequency, int channels) : frequency(frequency), channels(channels) {}

void MixCapture::StartRecording(double seconds)
{
    std::lock_guard lock(mutex);
    // At least one frame is kept, so the modulo by ringFrames in OnMixed cannot divide by zero;
    // 0.5 seconds at 48000 Hz gives 24000 frames.
    ringFrames = std::max<std::int64_t>(1, std::llround(std::max(seconds, 0.0) * frequency));
    ring.assign(static_cast<std::size_t>(ringFrames * channels), 0);
    passes.assign(PASS_HISTORY, Pass {});
    passCount = 0;
    recordingStart = mixedFrames.load(std::memory_order_relaxed);
    recordedEnd = recordingStart;
    recording = true;
}

void MixCapture::StopRecording()
{
    std::lock_guard lock(mutex);
    recording = false;
}

bool MixCapture::WaitUntilMixed(std::int64_t frame, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex);
    return mixed.wait_for(lock, timeout, [&] { return MixedFrames() >= frame; });
}

std::vector<std::int16_t> MixCapture::Recorded(std::int64_t firstFrame, std::int64_t frameCount) const
{
    std::lock_guard lock(mutex);
    const std::int64_t end = firstFrame + frameCount;
    // With 100 ring frames, a start at 0 and recordedEnd at 250, frames 150 to 249 are readable
    // and a request from 149 returns nothing. StopRecording leaves these bounds alone, so a
    // stopped recording stays readable.
    const std::int64_t oldestKept = std::max(recordingStart, recordedEnd - ringFrames);
    if (frameCount <= 0 || firstFrame < oldestKept || end > recordedEnd)
        return {};
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(frameCount * channels));
    for (std::int64_t f = firstFrame; f < end; ++f) {
        const auto at = ring.begin() + (f % ringFrames) * channels;
        out.insert(out.end(), at, at + channels);
    }
    return out;
}

std::optional<MixCapture::Clock::time_point> MixCapture::MixedAt(std::int64_t frame) const
{
    std::lock_guard lock(mutex);
    // With no passes, high starts at -1 and the loop is skipped; after 20000 passes the search
    // covers 3616 to 19999.
    const std::int64_t kept = std::min<std::int64_t>(passCount, PASS_HISTORY);
    // Passes are contiguous and in order, so the one holding `frame` is found by bisection.
    std::int64_t low = passCount - kept, high = passCount - 1;
    while (low <= high) {
        const std::int64_t mid = low + (high - low) / 2;
        const Pass& pass = passes[static_cast<std::size_t>(mid % PASS_HISTORY)];
        if (frame < pass.firstFrame)
            high = mid - 1;
        else if (frame >= pass.firstFrame + pass.frames)
            low = mid + 1;
        else
            return pass.mixedAt;
    }
    return std::nullopt;
}

void MixCapture::OnMixed(const std::int16_t* samples, int frames)
{
    const Clock::time_point now = Clock::now();
    {
        std::lock_guard lock(mutex);
        const std::int64_t first = mixedFrames.load(std::memory_order_relaxed);
        if (recording) {
            for (int i = 0; i < frames; ++i) {
                const std::int64_t slot = ((first + i) % ringFrames) * channels;
                std::copy_n(samples + static_cast<std::ptrdiff_t>(i) * channels, channels, ring.begin() + slot);
            }
            passes[static_cast<std::size_t>(passCount % PASS_HISTORY)] = Pass { first, frames, now };
            ++passCount;
            recordedEnd = first + frames;
        }
        lastPassFrames.store(frames, std::memory_order_relaxed);
        // Moving the counter under the mutex keeps a waiter from missing the wake-up between its
        // check and its sleep.
        mixedFrames.store(first + frames, std::memory_order_release);
    }
    mixed.notify_all();
}

} // namespace Velto::Platform
