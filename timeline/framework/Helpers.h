#pragma once
// Small call and collection helpers used throughout the timeline game.
//
//   Helpers::Callback(onDone);                   // calls it when it is set, else nothing
//   Helpers::CallbackWithValue(onProgress, 0.5f) // the same, with one to four values
//   Ovo::Delegate::Async(component, 1.0f, fn)    // fn after 1 s of game time, on that component
//   Ovo::Corountine::Invoke(routine, component)  // starts a routine on another component
//   Ovo::Array::forEach(list, fn)                // visits the elements from the last to the first
//
// Main thread only, as the routines they start.

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

// Null-safe invocation: an unset callback is skipped. In the root namespace, as the game's
// code calls it everywhere.
struct Helpers {
    template<typename Action>
    static void Callback(const Action& action)
    {
        if (IsSet(action))
            action();
    }

    template<typename Action, typename... Values>
    static void CallbackWithValue(const Action& action, Values&&... values)
    {
        static_assert(sizeof...(Values) >= 1 && sizeof...(Values) <= 4, "one to four values");
        if (IsSet(action))
            action(std::forward<Values>(values)...);
    }

    // std::function and pointers can be unset; a lambda always is set.
    template<typename Action>
    static bool IsSet(const Action& action)
    {
        if constexpr (std::is_constructible_v<bool, const Action&>)
            return static_cast<bool>(action);
        else
            return true;
    }
};

namespace Ovo {

struct Delegate {
    static void InvokeSafe(const std::function<void()>& action) { Helpers::Callback(action); }

    // Calls `callback` after `delay` seconds of scaled game time, in a routine started on
    // `component` (so it ends with it). A callback that is not set logs a warning when the delay
    // is over and does nothing.
    static Velto::Platform::RoutineHandle Async(Velto::Platform::Component& component, float delay, std::function<void()> callback);

    // The routine of Async.
    static Velto::Platform::Routine IDelay(float t, std::function<void()> callback);
};

struct Corountine {
    // Starts the routine on `component`, so that it runs on after whatever made it is parked.
    static Velto::Platform::RoutineHandle Invoke(Velto::Platform::Routine routine, Velto::Platform::Component& component)
    {
        return component.StartRoutine(std::move(routine));
    }
};

struct Array {
    // From the last element to the first; a callback taking (element, index) gets the index too.
    template<std::ranges::random_access_range Range, typename Callback>
    static void forEach(Range& array, Callback&& callback)
    {
        using Element = std::ranges::range_reference_t<Range>;
        for (auto i = std::ranges::ssize(array) - 1; i >= 0; --i) {
            if constexpr (std::is_invocable_v<Callback&, Element, int>)
                callback(array[i], static_cast<int>(i));
            else
                callback(array[i]);
        }
    }

    template<std::ranges::random_access_range Range, typename Value>
    static Range& clear(Range& array, const Value& dflt)
    {
        for (auto& element : array)
            element = dflt;
        return array;
    }
};

struct Bool {
    template<typename T>
    static bool nullPtr(const T* reference)
    {
        return reference == nullptr;
    }

    template<typename T>
    static bool nullPtr(const std::vector<T>* array)
    {
        return array == nullptr || array->empty();
    }

    // The same test; the action runs whatever the answer.
    template<typename T>
    static bool nullPtr(const T* reference, const std::function<void()>& action)
    {
        const bool result = nullPtr(reference);
        Helpers::Callback(action);
        return result;
    }

    // The same test; the action is told the answer.
    template<typename T>
    static bool nullPtr(const std::vector<T>* array, const std::function<void(bool)>& action)
    {
        const bool result = nullPtr(array);
        Helpers::CallbackWithValue(action, result);
        return result;
    }
};

} // namespace Ovo
