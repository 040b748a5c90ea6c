/*
 * Turns each request into one call on a TweenRunner, passing a goal value, a duration and a mask
 * of the channels to animate. Transform tweens also pass a read and write pair, and go to the
 * runner of the object's own engine. Number tweens wrap the caller's callback in a lambda that
 * unpacks the channels, and use the runner of the engine current on this thread, so calling them
 * without an engine throws.
 */
#include "platform/tween/Tweening.h"

#include "platform/engine/Engine.h"

#include <climits>
#include <cmath>

namespace Velto::Platform::Tweening {

namespace {

// The casts in these six functions are unchecked. They hold because the accessors below are handed
// out only through the Animate helper, which accepts nothing but a GameObject.
void ReadWorld(Object& target, TweenValue& value) { value = TweenValue::Of(static_cast<GameObject&>(target).GetTransform().Position()); }
void WriteWorld(Object& target, const TweenValue& value) { static_cast<GameObject&>(target).GetTransform().SetPosition(value.AsVec3()); }
void ReadLocal(Object& target, TweenValue& value) { value = TweenValue::Of(static_cast<GameObject&>(target).GetTransform().LocalPosition()); }
void WriteLocal(Object& target, const TweenValue& value) { static_cast<GameObject&>(target).GetTransform().SetLocalPosition(value.AsVec3()); }
void ReadScale(Object& target, TweenValue& value) { value = TweenValue::Of(static_cast<GameObject&>(target).GetTransform().LocalScale()); }
void WriteScale(Object& target, const TweenValue& value) { static_cast<GameObject&>(target).GetTransform().SetLocalScale(value.AsVec3()); }

constexpr TweenAccessor WORLD { &ReadWorld, &WriteWorld, true };
constexpr TweenAccessor LOCAL { &ReadLocal, &WriteLocal, true };
constexpr TweenAccessor SCALE { &ReadScale, &WriteScale, true };

Tween Animate(GameObject& object, TweenAccessor accessor, std::uint8_t channels, TweenValue to, float duration)
{
    return TweenRunner::Of(object.GetEngine()).Animate(object, accessor, channels, to, duration);
}

// Only the given axis is filled in. The caller's mask must name the same channel, as MoveY does
// with axis 1 and CHANNEL_Y, or another channel's default would be taken as its goal.
TweenValue OnAxis(int axis, float value)
{
    TweenValue v;
    v[axis] = value;
    return v;
}

} // namespace

Tween Move(GameObject& object, Vec3 to, float duration) { return Animate(object, WORLD, CHANNEL_XYZ, TweenValue::Of(to), duration); }
Tween MoveX(GameObject& object, float x, float duration) { return Animate(object, WORLD, CHANNEL_X, OnAxis(0, x), duration); }
Tween MoveY(GameObject& object, float y, float duration) { return Animate(object, WORLD, CHANNEL_Y, OnAxis(1, y), duration); }
Tween MoveLocal(GameObject& object, Vec3 to, float duration) { return Animate(object, LOCAL, CHANNEL_XYZ, TweenValue::Of(to), duration); }
Tween MoveLocalX(GameObject& object, float x, float duration) { return Animate(object, LOCAL, CHANNEL_X, OnAxis(0, x), duration); }
Tween MoveLocalY(GameObject& object, float y, float duration) { return Animate(object, LOCAL, CHANNEL_Y, OnAxis(1, y), duration); }
Tween Scale(GameObject& object, Vec3 to, float duration) { return Animate(object, SCALE, CHANNEL_XYZ, TweenValue::Of(to), duration); }
Tween Scale(GameObject& object, float uniform, float duration) { return Scale(object, Vec3 { uniform, uniform, uniform }, duration); }

Tween Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    return TweenRunner::Current().AnimateValue(TweenValue::Of(from), TweenValue::Of(to), CHANNEL_X, duration,
        [onValue = std::move(onValue)](const TweenValue& value) {
            if (onValue)
                onValue(value[0]);
        });
}

Tween Int(int from, int to, float duration, std::function<void(int)> onValue)
{
    return TweenRunner::Current().AnimateValue(TweenValue::Of(static_cast<float>(from)), TweenValue::Of(static_cast<float>(to)), CHANNEL_X, duration,
        [onValue = std::move(onValue), last = INT_MIN](const TweenValue& value) mutable {
            // Rounds to the nearest whole number, halves away from zero: going from 0 to 3, 1.4
            // reports 1 and 1.5 reports 2. The last value starts at INT_MIN so that the first
            // number differs from it, even when the tween starts at 0.
            const int whole = static_cast<int>(std::lround(value[0]));
            if (whole != last && onValue) {
                last = whole;
                onValue(whole);
            }
        });
}

Tween Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue)
{
    return TweenRunner::Current().AnimateValue(TweenValue::Of(from), TweenValue::Of(to), CHANNEL_XYZ, duration,
        [onValue = std::move(onValue)](const TweenValue& value) {
            if (onValue)
                onValue(value.AsVec3());
        });
}

Tween DelayedCall(float seconds, std::function<void()> callback)
{
    // The wait is the tween's duration, not its delay. With an empty channel mask and a null value
    // callback there is nothing to write, so the completion call does all the work.
    Tween tween = TweenRunner::Current().AnimateValue({}, {}, 0, seconds, nullptr);
    tween.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

Sequence NewSequence() { return TweenRunner::Current().NewSequence(); }

int KillTweensOf(const Object& target, KillMode mode) { return TweenRunner::Of(target.GetEngine()).KillTweensOf(target, mode); }

bool IsTweening(const Object& target) { return TweenRunner::Of(target.GetEngine()).IsTweening(target); }

} // namespace Velto::Platform::Tweening
