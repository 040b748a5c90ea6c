/*
 * Steps pooled tween records once a frame and hands out handles to them. A factory takes a record
 * from Allocate; Update advances its clock, and Render turns the elapsed time into a loop, a
 * fraction and finally values or callbacks. Tweens inside a sequence are skipped by Update and
 * driven through RenderItems at the sequence's own time. Release marks a record dead at once,
 * while Sweep clears it and returns its slot after the step, because callbacks may kill tweens or
 * make new ones in the middle of a step. That is why alive is checked again after user code has
 * run.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

namespace Velto::Platform {

namespace {

// Where one loop of a tween stands at a given time after its delay.
struct LoopPosition {
    bool done { false };
    int loop { 0 };
    float fraction { 0 }; // 0..1 within the loop, after a yoyo turn
};

// Expects local to be zero or more; Render returns before calling this during the delay. With
// duration 2, three loops and local 3.5, the loop is 1 and the fraction 0.75, which a yoyo turns
// into 0.25.
LoopPosition Locate(const TweenRecord& record, double local)
{
    LoopPosition at;
    const bool forever = record.loops < 0;
    if (record.duration <= 0) {
        // A zero-length tween ends on its first step; looping it forever would never end.
        at.done = true;
        at.loop = forever ? 0 : record.loops - 1;
        at.fraction = 1;
    } else if (!forever && local >= record.duration * record.loops) {
        at.done = true;
        // The last loop index is kept rather than the loop count, so the yoyo turn below sees the
        // right parity: a yoyo of two loops ends in loop 1, and its fraction 1 becomes 0, back at
        // the start.
        at.loop = record.loops - 1;
        at.fraction = 1;
    } else {
        at.loop = static_cast<int>(std::floor(local / record.duration));
        at.fraction = static_cast<float>((local - at.loop * record.duration) / record.duration);
    }
    if (record.loopType == LoopType::Yoyo && at.loop % 2 == 1)
        at.fraction = 1 - at.fraction;
    return at;
}

// Where a moving tween settles when motion is cut, as an eased fraction from its start value.
float RestingFraction(const TweenRecord& record)
{
    if (record.loops < 0)
        return 0;
    // Agrees with where Locate ends a finite tween: an even number of yoyo loops returns to the
    // start, anything else stops at the end.
    return record.loopType == LoopType::Yoyo && record.loops % 2 == 0 ? 0.0f : 1.0f;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and three loops give 6.5. An endless
// tween is measured as a single loop.
double TotalLength(const TweenRecord& record) { return record.delay + record.duration * std::max(record.loops, 1); }

} // namespace

TweenRunner::TweenRunner(Engine& engine) : engine(engine)
{
    // The hook captures this, so the destructor has to remove it before the runner goes away.
    hookId = engine.AddFrameHook(FramePhase::Early, [this] { Update(); });
}

TweenRunner::~TweenRunner() { engine.RemoveFrameHook(hookId); }

TweenRunner& TweenRunner::Of(Engine& engine)
{
    if (auto* runner = engine.GetService<TweenRunner>())
        return *runner;
    return engine.SetService(std::make_unique<TweenRunner>(engine));
}

TweenRunner& TweenRunner::Current()
{
    Engine* engine = Engine::Current();
    if (!engine)
        throw std::logic_error("No engine is running");
    return Of(*engine);
}

// Reuses a swept slot before growing the pool. The record already holds default values, either
// newly built or reset by Sweep, so callers set just the fields that differ.
TweenRecord& TweenRunner::Allocate()
{
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records.size());
        records.push_back(std::make_unique<TweenRecord>());
        records.back()->index = index;
    }
    TweenRecord& record = *records[index];
    record.alive = true;
    // A resting host must run the frames a new tween plays in (its delay included).
    engine.KeepAwake();
    active.push_back(index);
    return record;
}

Tween TweenRunner::HandleOf(const TweenRecord& record) const { return Tween(engine.Serial(), record.index, record.generation); }

// The start value is not read here but in Begin, once the delay is over, so the tween departs from
// wherever the target is by then. A negative duration becomes zero and ends on the first step.
Tween TweenRunner::Animate(const Object& target, TweenAccessor accessor, std::uint8_t channels, TweenValue to, float duration)
{
    TweenRecord& record = Allocate();
    record.target = Handle<Object>(&target);
    record.hasTarget = true;
    record.accessor = accessor;
    record.channels = channels;
    record.to = to;
    record.duration = std::max(0.0f, duration);
    return HandleOf(record);
}

Tween TweenRunner::AnimateValue(TweenValue from, TweenValue to, std::uint8_t channels, float duration, std::function<void(const TweenValue&)> onValue)
{
    TweenRecord& record = Allocate();
    record.channels = channels;
    record.from = from;
    record.to = to;
    // The caller gave the start value, so Begin must not replace it.
    record.fromCurrent = false;
    record.duration = std::max(0.0f, duration);
    record.onValue = std::move(onValue);
    return HandleOf(record);
}

Sequence TweenRunner::NewSequence()
{
    TweenRecord& record = Allocate();
    record.isSequence = true;
    // Linear keeps the sequence's time equal to its items' times; another ease would warp the
    // whole timeline. The duration starts at zero and grows as PlaceInSequence adds entries.
    record.ease = Ease::Linear;
    return Sequence(engine.Serial(), record.index, record.generation);
}

// Answers null for a stale handle. Release raises the generation, so a handle to slot 4,
// generation 1, no longer matches once that tween is released, even after the slot is reused.
TweenRecord* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) const
{
    if (index >= records.size())
        return nullptr;
    TweenRecord* record = records[index].get();
    return record->alive && record->generation == generation ? record : nullptr;
}

int TweenRunner::KillTweensOf(const Object& target, KillMode mode)
{
    const Handle<Object> wanted(&target);
    int killed = 0;
    // Completing may start new tweens; those join the list after the ones looked at here.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = *records[active[i]];
        // Released records stay in the list until Sweep, so the alive check keeps them from being
        // counted twice.
        if (record.alive && record.hasTarget && record.target == wanted) {
            Kill(record, mode);
            ++killed;
        }
    }
    return killed;
}

bool TweenRunner::IsTweening(const Object& target) const
{
    const Handle<Object> wanted(&target);
    for (std::uint32_t index : active) {
        const TweenRecord& record = *records[index];
        // A finished child stays alive until its sequence is released, so that a looping sequence
        // can replay it; completed tells it apart from one still playing. Delayed and paused
        // tweens count as tweening.
        if (record.alive && !record.completed && record.hasTarget && record.target == wanted)
            return true;
    }
    return false;
}

std::size_t TweenRunner::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(active.begin(), active.end(), [this](std::uint32_t index) { return records[index]->alive; }));
}

void TweenRunner::Update()
{
    const Time& time = engine.GetTime();
    // Tweens made by a callback during this step begin on the next frame, like any other.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing afresh each time matters: a callback that makes a tween may reallocate the
        // active list, while the record itself stays where it is.
        TweenRecord& record = *records[active[i]];
        if (!record.alive || record.parent != TweenRecord::NO_PARENT || record.paused)
            continue;
        if (LostTarget(record)) {
            // Released without Render, so no completion callback runs for a target that is gone.
            Release(record);
            continue;
        }
        const double rest = RestingPoint(record);
        if (record.elapsed >= rest)
            continue; // an endless decoration held still: nothing to step, nothing to wake for
        engine.KeepAwake();
        // The cap stops a resting decoration exactly on its resting point, so the check above
        // skips it next frame. For other tweens rest is infinite and the cap has no effect.
        record.elapsed = std::min(rest, record.elapsed + (record.clock == TweenClock::Scaled ? time.deltaTime : time.unscaledDeltaTime));
        if (Render(record, record.elapsed) && record.alive)
            Release(record);
    }
    Sweep();
}

// Answers the elapsed time at which stepping must stop, or infinity when nothing holds the tween.
// A yoyo with delay 0.5 and duration 1 has a cycle of 2; at elapsed 3.1 it has done 1.3 cycles, so
// it runs on to 0.5 + 2 * 2 = 4.5. Once decorations may move again the answer is infinity and it
// continues from there.
double TweenRunner::RestingPoint(const TweenRecord& record) const
{
    // An endless tween holds at the start of its next cycle, the pose it was designed to rest in.
    const double cycle = record.duration * (record.loopType == LoopType::Yoyo ? 2 : 1);
    // With reduced motion a moving one is cut to its rest and completed instead (Cut).
    const bool cut = record.accessor.motion && engine.GetAccessibility().reducedMotion;
    if (record.loops >= 0 || record.isSequence || cycle <= 0 || record.elapsed < record.delay || cut || !engine.DecorationsAtRest())
        return std::numeric_limits<double>::infinity();
    return record.delay + std::ceil((record.elapsed - record.delay) / cycle) * cycle;
}

// Stop drops the tween where it is; Complete first renders its end, with its callbacks. Both
// release it, and a callback that kills the same tween meanwhile does no harm, since Release
// ignores dead records.
void TweenRunner::Kill(TweenRecord& record, KillMode mode)
{
    if (!record.alive)
        return;
    if (mode == KillMode::Complete && !LostTarget(record)) {
        if (record.loops < 0) {
            // A tween that loops forever completes at the end of the loop it is in.
            const double local = std::max(0.0, record.elapsed - record.delay);
            // Makes the endless tween finite so that Render can reach an end: duration 2 and local
            // time 5 are in the third loop, so loops becomes 3 and the end lies at 6.
            record.loops = record.duration > 0 ? static_cast<int>(std::floor(local / record.duration)) + 1 : 1;
        }
        Render(record, TotalLength(record));
    }
    Release(record);
}

// Answers true when the tween has reached its end and may be released. It answers false when a
// callback killed the record, which is then already released.
bool TweenRunner::Render(TweenRecord& record, double time)
{
    if (time < record.delay)
        return false;
    if (!record.started) {
        // Set before the callback runs, so a nested Render would not begin the tween a second
        // time.
        record.started = true;
        Begin(record);
        Invoke(record.onStart);
        if (!record.alive)
            return false;
    }
    if (record.accessor.motion && engine.GetAccessibility().reducedMotion)
        return Cut(record);
    const LoopPosition at = Locate(record, time - record.delay);
    if (record.isSequence) {
        const double sequenceTime = EaseValue(record.ease, at.fraction) * record.duration;
        if (at.loop > record.currentLoop) {
            // Finish the loop that ended, so its callbacks run, then play the next from the top.
            RenderItems(record, record.duration);
            ResetItems(record);
            record.currentLoop = at.loop;
        }
        if (!record.alive)
            return false;
        RenderItems(record, sequenceTime);
    } else {
        Apply(record, EaseValue(record.ease, at.fraction));
    }
    if (!record.alive)
        return false;
    Invoke(record.onUpdate);
    if (!record.alive)
        return false;
    // Keeps the completion callback to one run per play, for instance when a finished child is
    // later killed with Complete.
    if (at.done && !record.completed) {
        record.completed = true;
        Invoke(record.onComplete);
    }
    return at.done;
}

bool TweenRunner::Cut(TweenRecord& record)
{
    // The resting fraction goes straight to Apply, bypassing the ease.
    Apply(record, RestingFraction(record));
    Invoke(record.onUpdate);
    if (!record.alive)
        return false;
    if (!record.completed) {
        record.completed = true;
        Invoke(record.onComplete);
    }
    return true;
}

// Plays the entries that have begun by this time. With starts 0, 1 and 2 and time 1.5, the first
// child is rendered at 1.5 and the second at 0.5; the sort order lets the loop stop at the third.
void TweenRunner::RenderItems(TweenRecord& sequence, double time)
{
    // A started sequence takes no new entries, so the list stays put while callbacks run.
    for (SequenceItem& item : sequence.items) {
        if (time < item.start)
            break;
        if (item.childGeneration == 0) {
            if (!item.fired) {
                item.fired = true;
                Invoke(item.callback);
            }
        } else if (TweenRecord* child = Find(item.child, item.childGeneration); child && !child->completed) {
            if (LostTarget(*child))
                Release(*child);
            else
                Render(*child, time - item.start);
        }
        if (!sequence.alive)
            return;
    }
}

// Rearms callbacks and children for another loop, including nested sequences. The started flag
// stays set, so Begin does not run again; otherwise a relative child would add its offset once
// more in each loop.
void TweenRunner::ResetItems(TweenRecord& sequence)
{
    for (SequenceItem& item : sequence.items) {
        item.fired = false;
        // Callback entries carry generation 0, which matches no record because generations start
        // at 1.
        if (TweenRecord* child = Find(item.child, item.childGeneration)) {
            child->completed = false;
            if (child->isSequence) {
                child->currentLoop = 0;
                ResetItems(*child);
            }
        }
    }
}

// Fixes the start and end values once, at the first step after the delay. A relative tween from 10
// with a value of 5 gets the end 15.
void TweenRunner::Begin(TweenRecord& record)
{
    TweenValue current = record.from;
    if (record.accessor.read) {
        Object* target = record.target.Get();
        if (!target)
            return;
        record.accessor.read(*target, current);
    }
    for (int c = 0; c < 4; ++c) {
        if (!(record.channels & (1u << c)))
            continue;
        if (record.fromCurrent)
            record.from[c] = current[c];
        if (record.relative)
            record.to[c] += record.from[c];
    }
}

void TweenRunner::Apply(TweenRecord& record, float eased)
{
    TweenValue value;
    for (int c = 0; c < 4; ++c)
        if (record.channels & (1u << c))
            value[c] = record.from[c] + (record.to[c] - record.from[c]) * eased;
    if (record.accessor.write) {
        Object* target = record.target.Get();
        if (!target)
            return;
        TweenValue current;
        // Reads the target again at each step so the channels this tween does not animate keep
        // what other tweens or code wrote to them.
        record.accessor.read(*target, current);
        for (int c = 0; c < 4; ++c)
            if (record.channels & (1u << c))
                current[c] = value[c];
        record.accessor.write(*target, current);
    } else if (record.onValue) {
        try {
            record.onValue(value);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a tween's value callback: ") + e.what());
        }
    }
}

// Shows the start value immediately instead of after the delay, and stops Begin from overwriting
// it with the target's current value.
void TweenRunner::ApplyFrom(TweenRecord& record)
{
    record.fromCurrent = false;
    if (record.accessor.write && !LostTarget(record))
        Apply(record, 0);
}

// Entries are accepted until the sequence starts or is nested, since its length is measured when
// it joins a parent. A refused child is left unparented and plays on its own.
void TweenRunner::PlaceInSequence(TweenRecord& sequence, TweenRecord* child, double start, std::function<void()> callback)
{
    if (sequence.started || sequence.parent != TweenRecord::NO_PARENT) {
        Log::Warning("A sequence cannot change once it has started or joined another sequence");
        return;
    }
    SequenceItem item;
    item.start = std::max(0.0, start);
    double length = 0;
    if (child) {
        if (child == &sequence || child->started || child->parent != TweenRecord::NO_PARENT) {
            Log::Warning("A tween cannot join a sequence once it has started or belongs to another sequence");
            return;
        }
        if (child->loops < 0) {
            Log::Warning("A tween that loops forever plays once inside a sequence");
            child->loops = 1;
        }
        // From here Update leaves the child to its sequence.
        child->parent = sequence.index;
        item.child = child->index;
        item.childGeneration = child->generation;
        length = TotalLength(*child);
    } else {
        item.callback = std::move(callback);
    }
    sequence.lastStart = item.start;
    // A sequence of length 2 given a child of length 1 at 1.5 grows to 2.5; a callback has no
    // length of its own.
    sequence.duration = std::max(sequence.duration, item.start + length);
    // The upper bound places an entry after those with the same start, so callbacks at one time
    // run in the order they were added.
    const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
        [](double value, const SequenceItem& entry) { return value < entry.start; });
    sequence.items.insert(at, std::move(item));
}

bool TweenRunner::LostTarget(const TweenRecord& record) const { return record.hasTarget && !record.target.Get(); }

// Invalidates handles immediately but leaves the contents and the active entry for Sweep. Children
// go with their sequence; those already released no longer match in Find.
void TweenRunner::Release(TweenRecord& record)
{
    if (!record.alive)
        return;
    record.alive = false;
    ++record.generation;
    if (record.isSequence)
        for (const SequenceItem& item : record.items)
            if (TweenRecord* child = Find(item.child, item.childGeneration))
                Release(*child);
    released.push_back(record.index);
}

void TweenRunner::Sweep()
{
    // Callbacks of a released record may still be on the stack until the step ends, so the
    // record is cleared and reused only here, between steps.
    for (std::uint32_t index : released) {
        TweenRecord& record = *records[index];
        // The emptied vector is put back to keep its capacity for the next sequence in this slot.
        std::vector<SequenceItem> items = std::move(record.items);
        items.clear();
        const std::uint32_t generation = record.generation;
        record = TweenRecord {};
        record.index = index;
        // The generation must survive the reset, or old handles could match the slot's next tween.
        record.generation = generation;
        record.items = std::move(items);
        freeSlots.push_back(index);
    }
    // Dead entries leave before any slot is handed out again; a reused index would otherwise stand
    // in the list twice and be stepped twice a frame.
    if (!released.empty())
        std::erase_if(active, [this](std::uint32_t index) { return !records[index]->alive; });
    released.clear();
}

// Logs exceptions instead of passing them on, so one failing callback does not end the step for
// the remaining tweens.
void TweenRunner::Invoke(const std::function<void()>& callback)
{
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween callback: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a tween callback");
    }
}

} // namespace Velto::Platform
