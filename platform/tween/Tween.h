#pragma once
// Handles to the tweens of the engine's TweenRunner. A Tween names one running tween by slot and
// generation, the way a Handle names a scene object: once the tween has finished or was killed
// the handle answers "not active" and its setters do nothing, so keeping one is always safe.
//
//     Tween fade = Tweening::Fade(image, 0.1f, 0.1f).SetEase(Ease::OutQuad);
//     Sequence intro = Tweening::NewSequence();
//     intro.Append(Tweening::MoveLocalY(panel, 0, 0.4f)).Join(Tweening::Fade(image, 1, 0.4f))
//          .AppendInterval(1).AppendCallback([] { ... });
//
// A tween starts by itself on the frame after it is made: nothing needs to be "played". It
// advances on the engine's scaled clock unless told otherwise, waits out its delay, reads its
// start value when it starts, and is released when it ends.

#include "platform/core/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Velto::Platform {

enum class LoopType { Restart, Yoyo };
enum class TweenClock { Scaled, Unscaled };
// Stop leaves the target where it is and skips the completion call; Complete jumps to the end
// value first and makes the completion call, the way an early finish should look.
enum class KillMode { Stop, Complete };

// Up to four animated channels: x, y, z of a position or scale, r, g, b, a of a colour, or one
// number in channel 0.
struct TweenValue {
    float v[4] { 0, 0, 0, 0 };

    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }
    static TweenValue Of(Vec3 p) { return { { p.x, p.y, p.z, 0 } }; }
    static TweenValue Of(Color c) { return { { c.r, c.g, c.b, c.a } }; }
    static TweenValue Of(float f) { return { { f, 0, 0, 0 } }; }
    Vec3 AsVec3() const { return { v[0], v[1], v[2] }; }
    Color AsColor() const { return { v[0], v[1], v[2], v[3] }; }
};

struct TweenRecord;

class Tween {
public:
    Tween() = default; // names no tween

    bool IsActive() const;  // neither finished nor killed
    bool IsPlaying() const; // active and not paused
    float Duration() const; // one loop, without the delay
    float Elapsed() const;  // seconds since the tween began, the delay included

    Tween& SetEase(Ease ease); // OutQuad unless set (Linear for sequences)
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart); // -1 loops forever
    Tween& SetClock(TweenClock clock);
    // The end value becomes an offset added to the start value (move by, instead of move to).
    Tween& SetRelative();
    // Ties a callback tween to a scene object or component: it stops silently once the target
    // is destroyed, and KillTweensOf(target) finds it. Moves and fades are tied to theirs already.
    Tween& SetTarget(const Object& target);
    // Starts from this value instead of the current one, and puts the target there at once, so
    // a delayed fade-in does not show its end state first. A float sets every animated channel.
    Tween& SetFrom(float value);
    Tween& SetFrom(Vec3 value);
    Tween& SetFrom(Color value);

    // Called once after the delay, on every step, and once at the end (or on Kill with
    // KillMode::Complete). A callback may kill any tween, its own included, or make new ones.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    void Kill(KillMode mode = KillMode::Stop);

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenRunner;
    friend class Sequence;
    Tween(std::uint64_t engineSerial, std::uint32_t index, std::uint32_t generation)
        : engineSerial(engineSerial)
        , index(index)
        , generation(generation)
    {
    }
    TweenRecord* Record() const;

    std::uint64_t engineSerial { 0 };
    std::uint32_t index { 0 };
    std::uint32_t generation { 0 };
};

// A timeline of tweens, intervals and callbacks played as one tween. Build it completely in
// the frame it is made: once it has started it no longer changes. The tweens given to it are
// driven by it from then on and end with it.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween); // after everything so far
    Sequence& Join(const Tween& tween);   // together with the last thing added
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenRunner;
    using Tween::Tween;
};

} // namespace Velto::Platform
