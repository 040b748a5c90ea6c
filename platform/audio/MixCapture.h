#pragma once
// The final mixed output of the audio device, handed to tests and benchmarks. The device owns
// one for as long as it is open and feeds it from the audio thread after every mix pass.
//
// Relating play calls to the mix: the mixer starts a new sound at the first sample of the next
// pass, and every voice records the mix frame at which its sound began (AudioVoice::StartFrame).
// A test plays something, waits (bounded) with WaitUntilMixed until the frames it wants to look
// at have been mixed, then reads them with Recorded. The frame counter is monotonic and counts
// frames mixed since the device opened, so it does not depend on how the driver paces itself:
// SDL's dummy driver runs the callback on its own thread and sleeps between passes for the
// buffer's length rounded down to whole milliseconds (256 frames at 48 kHz: 5 ms for 5.33 ms of
// audio), so it runs a little faster than real time, and a test must never count on wall time.

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace Velto::Platform {

class MixCapture {
public:
    using Clock = std::chrono::steady_clock;

    MixCapture(int frequency, int channels);

    int Frequency() const { return frequency; }
    int Channels() const { return channels; }

    // Frames mixed so far. A sound started now is first heard at this frame or later.
    std::int64_t MixedFrames() const { return mixedFrames.load(std::memory_order_acquire); }
    // The size of the last pass: the device's real buffer, which may differ from the one asked for.
    int LastPassFrames() const { return lastPassFrames.load(std::memory_order_relaxed); }

    // Keeps the mix from now on, the most recent `seconds` of it; starting again drops what was kept.
    void StartRecording(double seconds = 30.0);
    void StopRecording();

    // Blocks until `frame` frames have been mixed; false when the timeout passed first.
    bool WaitUntilMixed(std::int64_t frame, std::chrono::milliseconds timeout) const;

    // Interleaved samples of frames [firstFrame, firstFrame + frameCount), or an empty vector
    // when any of them was not recorded (not mixed yet, before recording began, or overwritten).
    std::vector<std::int16_t> Recorded(std::int64_t firstFrame, std::int64_t frameCount) const;

    // When the pass that mixed `frame` finished, by the real-time clock; only recorded frames.
    // The frame reaches the speaker about one device buffer later.
    std::optional<Clock::time_point> MixedAt(std::int64_t frame) const;

    // Called by the device on the audio thread after each pass.
    void OnMixed(const std::int16_t* samples, int frames);

private:
    struct Pass {
        std::int64_t firstFrame { 0 };
        int frames { 0 };
        Clock::time_point mixedAt {};
    };
    static constexpr std::size_t PASS_HISTORY = 16384;

    const int frequency;
    const int channels;
    std::atomic<std::int64_t> mixedFrames { 0 };
    std::atomic<int> lastPassFrames { 0 };

    mutable std::mutex mutex;
    mutable std::condition_variable mixed;
    bool recording { false };
    std::int64_t recordingStart { 0 };
    std::int64_t recordedEnd { 0 };
    std::vector<std::int16_t> ring; // frame f lives at (f % ringFrames) * channels
    std::int64_t ringFrames { 0 };
    std::vector<Pass> passes; // pass p lives at p % PASS_HISTORY
    std::int64_t passCount { 0 };
};

} // namespace Velto::Platform
