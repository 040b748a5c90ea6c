#pragma once
// Making tweens. Moves and scales animate a scene object's transform; fades, colours and fills
// animate any component with a `Color color` or a `float fillAmount` field (sprites, UI
// images, labels, panels), read and written through function pointers made here, so this
// library needs nothing from the drawing code. Number tweens hand each value to a callback.
//
// Every tween is tied to its target: once the object or component is destroyed the tween
// stops by itself, without its completion call. A callback tween is tied to nothing unless
// SetTarget is called; give it the object its callback touches.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

#include <functional>

namespace Velto::Platform::Tweening {

// Channel sets of the usual tweens.
constexpr std::uint8_t CHANNEL_X = 1u << 0;
constexpr std::uint8_t CHANNEL_Y = 1u << 1;
constexpr std::uint8_t CHANNEL_Z = 1u << 2;
constexpr std::uint8_t CHANNEL_XYZ = CHANNEL_X | CHANNEL_Y | CHANNEL_Z;
constexpr std::uint8_t CHANNEL_ALPHA = 1u << 3;
constexpr std::uint8_t CHANNEL_RGBA = 0x0F;

// Positions: Move works in world space, MoveLocal in the parent's space.
Tween Move(GameObject& object, Vec3 to, float duration);
Tween MoveX(GameObject& object, float x, float duration);
Tween MoveY(GameObject& object, float y, float duration);
Tween MoveLocal(GameObject& object, Vec3 to, float duration);
Tween MoveLocalX(GameObject& object, float x, float duration);
Tween MoveLocalY(GameObject& object, float y, float duration);
Tween Scale(GameObject& object, Vec3 to, float duration);
Tween Scale(GameObject& object, float uniform, float duration);

// Numbers handed to a callback. Int calls back only when the whole number changes (and once
// at the start), so a counting label formats each value once; it ends exactly on `to`.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
Tween Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue);
// Calls back once after `seconds`; a tween with nothing to animate, so it can be killed,
// tied to a target or placed in a sequence like any other.
Tween DelayedCall(float seconds, std::function<void()> callback);

Sequence NewSequence();

// Kills every tween whose target is this object or component; answers how many.
int KillTweensOf(const Object& target, KillMode mode = KillMode::Stop);
bool IsTweening(const Object& target);

// Reads and writes a member of a component type as the runner's channels.
template<typename T>
struct ColorMember {
    static void Read(Object& target, TweenValue& value) { value = TweenValue::Of(static_cast<T&>(target).color); }
    static void Write(Object& target, const TweenValue& value) { static_cast<T&>(target).color = value.AsColor(); }
};

template<auto Member, typename T>
struct FloatMember {
    static void Read(Object& target, TweenValue& value) { value[0] = static_cast<T&>(target).*Member; }
    static void Write(Object& target, const TweenValue& value) { static_cast<T&>(target).*Member = value[0]; }
};

// Any float field of a component: Tweening::To<&Panel::alpha>(panel, 0, 0.25f).
template<auto Member, typename T>
Tween To(T& target, float to, float duration)
{
    static_assert(std::is_base_of_v<Component, T>);
    using Access = FloatMember<Member, T>;
    return TweenRunner::Of(target.GetEngine()).Animate(target, { &Access::Read, &Access::Write }, CHANNEL_X, TweenValue::Of(to), duration);
}

// The alpha of the target's `color`, leaving its hue alone.
template<typename T>
Tween Fade(T& target, float alpha, float duration)
{
    static_assert(std::is_base_of_v<Component, T>);
    TweenValue to;
    to[3] = alpha;
    return TweenRunner::Of(target.GetEngine()).Animate(target, { &ColorMember<T>::Read, &ColorMember<T>::Write }, CHANNEL_ALPHA, to, duration);
}

template<typename T>
Tween ColorTo(T& target, Color to, float duration)
{
    static_assert(std::is_base_of_v<Component, T>);
    return TweenRunner::Of(target.GetEngine())
        .Animate(target, { &ColorMember<T>::Read, &ColorMember<T>::Write }, CHANNEL_RGBA, TweenValue::Of(to), duration);
}

// The target's `fillAmount`, as on a filled image.
template<typename T>
Tween FillTo(T& target, float amount, float duration)
{
    return To<&T::fillAmount>(target, amount, duration);
}

} // namespace Velto::Platform::Tweening
