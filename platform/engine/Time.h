#pragma once
// Frame timing, read by components through Engine::GetTime(). Values change only between
// frames, except Engine::RealtimeNow(), which reads the clock at the moment of the call.

#include <cstdint>
#include <memory>

namespace Velto::Platform {

struct Time {
    double realtimeSinceStartup { 0 }; // real seconds at the start of this frame
    double time { 0 };                 // scaled game seconds at the start of this frame
    double unscaledTime { 0 };
    float deltaTime { 0 }; // scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime { 0 };
    float smoothDeltaTime { 0 }; // a running average of deltaTime, for frame-rate displays
    std::int64_t frameCount { 0 };
    float timeScale { 1 };
    float maximumDeltaTime { 1.0f / 3.0f };
    int targetFrameRate { -1 }; // -1: as fast as the display allows
};

// Where real time comes from. The real clock reads the system's steady clock; the stepped
// clock only moves when told, so tests replay the same frames every time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0; // seconds since the clock was made
};

class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;

private:
    std::int64_t startNanoseconds { 0 };
};

class SteppedClock final : public Clock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now { 0 };
};

} // namespace Velto::Platform
