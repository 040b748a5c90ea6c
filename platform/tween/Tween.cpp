/*
 * Turns the calls made on a tween or sequence handle into changes to a record held by the current
 * engine's runner. Each call looks its record up again by slot and generation, so a handle stores
 * no pointer that could go stale. Plain settings are written straight into the record, while work
 * that touches the target or places something on a timeline is passed to the runner. Setters
 * return the handle itself even when nothing was found, so a chain carries on.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenRunner.h"

#include <algorithm>

namespace Velto::Platform {

namespace {

// Slots and generations mean something only within one runner. Comparing serials stops a handle
// kept from an earlier engine from matching an unrelated tween in the current one.
TweenRunner* RunnerOf(std::uint64_t engineSerial)
{
    Engine* engine = Engine::Current();
    if (!engine || engine->Serial() != engineSerial)
        return nullptr;
    return engine->GetService<TweenRunner>();
}

} // namespace

TweenRecord* Tween::Record() const
{
    TweenRunner* runner = RunnerOf(engineSerial);
    return runner ? runner->Find(index, generation) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

// Tests the paused flag alone, so a tween still waiting out its delay counts as playing.
bool Tween::IsPlaying() const
{
    const TweenRecord* record = Record();
    return record && !record->paused;
}

float Tween::Duration() const
{
    const TweenRecord* record = Record();
    // An ended tween reads 0 and not its last length; IsActive tells the two cases apart.
    return record ? static_cast<float>(record->duration) : 0.0f;
}

float Tween::Elapsed() const
{
    const TweenRecord* record = Record();
    return record ? static_cast<float>(record->elapsed) : 0.0f;
}

Tween& Tween::SetEase(Ease ease)
{
    if (TweenRecord* record = Record())
        record->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (TweenRecord* record = Record())
        record->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    TweenRecord* record = Record();
    if (!record)
        return *this;
    // Any negative count means forever and zero means once: -5 is stored as -1, 0 as 1, and 3
    // stays 3.
    record->loops = count < 0 ? -1 : std::max(count, 1);
    if (record->isSequence && type == LoopType::Yoyo) {
        // Playing a timeline backwards would run its callbacks backwards too; it plays forward again.
        Log::Warning("A sequence loops by restarting; yoyo is not available for sequences");
        type = LoopType::Restart;
    }
    record->loopType = type;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock)
{
    if (TweenRecord* record = Record())
        record->clock = clock;
    return *this;
}

Tween& Tween::SetRelative()
{
    if (TweenRecord* record = Record())
        record->relative = true;
    return *this;
}

Tween& Tween::SetTarget(const Object& target)
{
    if (TweenRecord* record = Record()) {
        record->target = Handle<Object>(&target);
        // Separates a tween whose target has been destroyed from one that never had a target,
        // which an empty handle alone could not do.
        record->hasTarget = true;
    }
    return *this;
}

Tween& Tween::SetFrom(float value)
{
    if (TweenRecord* record = Record()) {
        // Bit c of the mask marks channel c as animated. With a mask of 8 only from[3] changes, so
        // the other start values stay as they were.
        for (int c = 0; c < 4; ++c)
            if (record->channels & (1u << c))
                record->from[c] = value;
        // Needs no null check, because Record() has just found this record through the same
        // lookup.
        RunnerOf(engineSerial)->ApplyFrom(*record);
    }
    return *this;
}

Tween& Tween::SetFrom(Vec3 value)
{
    if (TweenRecord* record = Record()) {
        const TweenValue v = TweenValue::Of(value);
        // Writes three channels whatever the mask says, and leaves from[3] alone.
        for (int c = 0; c < 3; ++c)
            record->from[c] = v[c];
        RunnerOf(engineSerial)->ApplyFrom(*record);
    }
    return *this;
}

Tween& Tween::SetFrom(Color value)
{
    if (TweenRecord* record = Record()) {
        record->from = TweenValue::Of(value);
        RunnerOf(engineSerial)->ApplyFrom(*record);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (TweenRecord* record = Record())
        record->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (TweenRecord* record = Record())
        record->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (TweenRecord* record = Record())
        record->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause()
{
    if (TweenRecord* record = Record())
        record->paused = true;
}

void Tween::Play()
{
    if (TweenRecord* record = Record()) {
        record->paused = false;
        if (Engine* engine = Engine::Current())
            engine->KeepAwake(); // a resting host runs the frames it plays in
    }
}

void Tween::Kill(KillMode mode)
{
    if (TweenRecord* record = Record())
        RunnerOf(engineSerial)->Kill(*record, mode);
}

Sequence& Sequence::Append(const Tween& tween)
{
    TweenRecord* record = Record();
    TweenRecord* child = tween.Record();
    // Starts the child at the present end of the timeline. If either handle has ended, nothing is
    // added.
    if (record && child)
        RunnerOf(engineSerial)->PlaceInSequence(*record, child, record->duration, nullptr);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    TweenRecord* record = Record();
    TweenRecord* child = tween.Record();
    // lastStart is where the latest addition began, so the child runs beside it instead of after
    // it.
    if (record && child)
        RunnerOf(engineSerial)->PlaceInSequence(*record, child, record->lastStart, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween)
{
    TweenRecord* record = Record();
    TweenRecord* child = tween.Record();
    if (record && child)
        RunnerOf(engineSerial)->PlaceInSequence(*record, child, atTime, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // An interval is written here without going through PlaceInSequence, so this line itself must
    // refuse a sequence that has started or already sits inside another.
    if (TweenRecord* record = Record(); record && !record->started && record->parent == TweenRecord::NO_PARENT) {
        // With a duration of 0.4, an interval of 1 sets lastStart to 0.4 and duration to 1.4: a
        // following Join starts at 0.4, an Append at 1.4.
        record->lastStart = record->duration;
        // A negative interval counts as 0, so the timeline never gets shorter.
        record->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (TweenRecord* record = Record())
        RunnerOf(engineSerial)->PlaceInSequence(*record, nullptr, record->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    if (TweenRecord* record = Record())
        RunnerOf(engineSerial)->PlaceInSequence(*record, nullptr, atTime, std::move(callback));
    return *this;
}

} // namespace Velto::Platform
