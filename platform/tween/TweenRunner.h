#pragma once
// Runs every tween of one engine. An engine service, made on first use by TweenRunner::Of and
// destroyed with the engine; it steps its tweens in the engine's early frame phase, so values
// are in place before any Update reads them and before the frame is drawn.
//
// Tween records are pooled: a finished tween's record is reused by a later one, and stepping
// allocates nothing. Moves, fades and fills read and write their targets through plain
// function pointers, so making one allocates nothing either once the pool has grown; only
// callbacks whose captures are large allocate, once, when they are given.
//
// With reduced motion chosen (Accessibility) a tween that moves or scales its target jumps to
// where it comes to rest (its end; its start for a yoyo that returns or anything endless) as
// soon as its delay is over, and completes then: slides cut, bounces and pulses stay still.
// Fades, colours and numbers play as before, and sequences keep their timing.
//
// An endless tween is a decoration (a pulse): while Engine::DecorationsAtRest it holds at the
// start of its next cycle and asks for no frames; the player's next input sets it going again.
// Every other tween keeps the engine awake while it plays (Engine::KeepAwake), its delay too.

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Velto::Platform {

class Engine;

// Reads all channels of a target, and writes them back. The runner only changes the channels a
// tween animates, so a MoveX and a MoveY on one object do not fight.
struct TweenAccessor {
    void (*read)(Object& target, TweenValue& value) { nullptr };
    void (*write)(Object& target, const TweenValue& value) { nullptr };
    // A move or a scale: with reduced motion chosen it cuts to its rest when it would begin.
    bool motion { false };
};

// One entry of a sequence: a tween placed at a time, or a callback.
struct SequenceItem {
    double start { 0 };
    std::uint32_t child { 0 };
    std::uint32_t childGeneration { 0 }; // 0: this entry is a callback
    std::function<void()> callback;
    bool fired { false };
};

// The state of one tween or sequence. Owned by the runner; reached through Tween handles.
struct TweenRecord {
    static constexpr std::int64_t NO_PARENT = -1;

    std::uint32_t index { 0 };
    std::uint32_t generation { 1 };
    bool alive { false };
    bool isSequence { false };
    bool paused { false };
    bool started { false };
    bool completed { false };
    bool fromCurrent { true };
    bool relative { false };
    bool hasTarget { false };
    std::int64_t parent { NO_PARENT }; // the sequence that drives this tween
    double delay { 0 };
    double duration { 0 };
    double elapsed { 0 };
    int loops { 1 };
    LoopType loopType { LoopType::Restart };
    Ease ease { Ease::OutQuad };
    TweenClock clock { TweenClock::Scaled };
    Handle<Object> target;
    TweenAccessor accessor;
    std::uint8_t channels { 0 }; // bit i: channel i is animated
    TweenValue from;
    TweenValue to;
    std::function<void(const TweenValue&)> onValue;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::vector<SequenceItem> items; // sorted by start
    double lastStart { 0 };
    int currentLoop { 0 };
};

class TweenRunner {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The engine's runner, made on first use.
    static TweenRunner& Of(Engine& engine);
    // The runner of the engine current on this thread; throws when there is no engine.
    static TweenRunner& Current();

    Tween Animate(const Object& target, TweenAccessor accessor, std::uint8_t channels, TweenValue to, float duration);
    Tween AnimateValue(TweenValue from, TweenValue to, std::uint8_t channels, float duration, std::function<void(const TweenValue&)> onValue);
    Sequence NewSequence();

    // Kills every tween whose target is this object or component; answers how many.
    int KillTweensOf(const Object& target, KillMode mode = KillMode::Stop);
    bool IsTweening(const Object& target) const;
    std::size_t ActiveCount() const;

    void Update();

    // For the handles.
    TweenRecord* Find(std::uint32_t index, std::uint32_t generation) const;
    void Kill(TweenRecord& record, KillMode mode);
    void PlaceInSequence(TweenRecord& sequence, TweenRecord* child, double start, std::function<void()> callback);
    void ApplyFrom(TweenRecord& record);

private:
    TweenRecord& Allocate();
    Tween HandleOf(const TweenRecord& record) const;
    bool Render(TweenRecord& record, double time);
    // Reduced motion: puts a moving tween at its rest and completes it; answers Render's answer.
    bool Cut(TweenRecord& record);
    void RenderItems(TweenRecord& sequence, double time);
    void ResetItems(TweenRecord& sequence);
    void Begin(TweenRecord& record);
    void Apply(TweenRecord& record, float eased);
    bool LostTarget(const TweenRecord& record) const;
    double RestingPoint(const TweenRecord& record) const;
    void Release(TweenRecord& record);
    void Sweep();
    void Invoke(const std::function<void()>& callback);

    Engine& engine;
    int hookId { 0 };
    std::vector<std::unique_ptr<TweenRecord>> records; // stable addresses: callbacks may add records mid-step
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> active;   // alive records, in creation order
    std::vector<std::uint32_t> released; // released since the last sweep; cleared only between steps
};

} // namespace Velto::Platform
